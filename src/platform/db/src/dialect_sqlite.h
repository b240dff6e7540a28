#pragma once

#include <QtGlobal>

struct sqlite3;

namespace zemor::db {

// Registers the portable functions and zemor_connection_id() on one SQLite
// connection; throws DbError.
void registerSqliteFunctions(sqlite3* handle, qlonglong connectionId);

}  // namespace zemor::db
