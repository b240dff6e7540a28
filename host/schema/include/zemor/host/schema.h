#pragma once

namespace zemor::db {
class Connection;
}

namespace zemor::host {

struct SchemaOptions {
    // Run the creation in a transaction of its own; off when the caller holds one.
    bool ownTransaction = true;
    // Create the indexes now; a bulk loader creates them after loading.
    bool indexes = true;
};

// True when the database already holds the host schema.
bool hostSchemaExists(db::Connection& connection);

// For a program that works on the host schema: throws DbError saying so when
// the database does not hold it (rather than the first query's missing table).
void requireHostSchema(db::Connection& connection);

// Creates the host schema (schemas, tables, views, server routines, key table,
// dual, error-message translations) on either engine. A database that already
// holds it raises DbError with one clear message and is left untouched.
void createHostSchema(db::Connection& connection, const SchemaOptions& options = {});

// The indexes the report queries need (part of createHostSchema by default).
void createHostIndexes(db::Connection& connection);

}  // namespace zemor::host
