#pragma once

#include <QSqlError>
#include <QString>

#include "zemor/db/error.h"

namespace zemor::db {

// The engine's own message of a QtSql error on one line, without what the
// driver wraps around it (severity word, statement excerpt, error code); the
// driver's text only when the engine gave none.
QString engineMessage(const QSqlError& error);

[[noreturn]] void throwSqlError(const QSqlError& error);

}  // namespace zemor::db
