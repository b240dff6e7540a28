#pragma once

#include <QtGlobal>

struct sqlite3;

namespace zemor::host {

// Registers the server routines and the weighted-standard table function on
// one SQLite connection, each connection with its own state (company, role,
// national-language flag).
// connectionId is the engine's id of the connection within this process.
void registerSqliteRoutines(sqlite3* db, qlonglong connectionId);

// The key-table id of a connection: process id in the high 32 bits.
qlonglong keyTableConnectionId(qlonglong connectionId);

}  // namespace zemor::host
