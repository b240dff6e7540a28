#pragma once

#include <libpq-fe.h>

namespace zemor::db {

// The libpq calls this library makes itself, looked up when first needed (on
// a PostgreSQL connection, whose driver has loaded libpq already): a process
// that only opens SQLite never maps libpq and the many libraries it needs.
struct LibPq {
    decltype(&PQclear) clear;
    decltype(&PQerrorMessage) errorMessage;
    decltype(&PQexec) exec;
    decltype(&PQgetResult) getResult;
    decltype(&PQputCopyData) putCopyData;
    decltype(&PQputCopyEnd) putCopyEnd;
    decltype(&PQresultErrorField) resultErrorField;
    decltype(&PQresultStatus) resultStatus;
    decltype(&PQsetNoticeProcessor) setNoticeProcessor;
};

// Throws DbError when libpq cannot be loaded.
const LibPq& libpq();

}  // namespace zemor::db
