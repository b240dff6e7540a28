#pragma once

#include <QSqlError>
#include <QString>

#include "zemor/db/error.h"

namespace zemor::db {

// The engine's own message of a QtSql error, unchanged apart from trailing
// blanks; the driver's text only when the engine gave none.
QString engineMessage(const QSqlError& error);

[[noreturn]] void throwSqlError(const QSqlError& error);

}  // namespace zemor::db
