#pragma once

#include <QtGlobal>

struct sqlite3;

namespace zemor::db {

// Registers the portable functions and zemor_connection_id() on one SQLite
// connection and makes its LIKE compare case, as the server's does; throws
// DbError.
void registerSqliteFunctions(sqlite3* handle, qlonglong connectionId);

// Sets how the SQLite library allocates its page caches, before the first
// connection of the process opens (later calls change nothing).
void configureSqliteLibrary();

}  // namespace zemor::db
