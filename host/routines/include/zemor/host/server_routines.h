#pragma once

namespace zemor::db {
class Connection;
}

// The host's server routines, unqualified and under the same names on both
// engines (see host/README.md). On PostgreSQL they are SQL functions created
// with the schema; on SQLite they are C++ functions registered on each
// connection.
namespace zemor::host {

// Registers, once per process, the engine hook that prepares every new
// connection: the SQLite routines and `dual`, and the clearing of key-table
// rows left under this connection's id by an earlier one. Call before opening
// connections.
void installServerRoutines();

// What the hook does, for a connection that was opened before the hook was
// installed. Harmless to run twice.
void prepareConnection(db::Connection& connection);

// Creates the engine's own server objects (key table, dual, PostgreSQL
// functions) in a database that already holds the host tables.
void createServerObjects(db::Connection& connection);

}  // namespace zemor::host
