#pragma once

namespace zemor::db {

class Connection;

// Keeps what the PostgreSQL client library and the Qt driver print by
// themselves off the process's error stream: the server's notices (a killed
// backend's "FATAL: terminating connection" comes first as one, before the
// error that says the same) and the driver's "Unable to free statement" when
// a prepared statement outlives its connection. The failures themselves
// still arrive, once, as the errors of the statements.
void quietPostgresConnection(Connection& connection);

}  // namespace zemor::db
