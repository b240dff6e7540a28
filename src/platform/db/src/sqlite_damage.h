#pragma once

#include <QSqlError>
#include <QStringList>

struct sqlite3;

namespace zemor::db {

// A failure that says an SQLite file is damaged or is no database at all.
bool isSqliteDamage(const QSqlError& error);

// A write refused because the database (or one of its files) opened read-only.
bool isSqliteReadOnly(const QSqlError& error);

// The files of the connection's schemas that SQLite opened read-only.
QStringList readOnlySqliteFiles(sqlite3* handle);

// The files of the connection's schemas that fail SQLite's quick check, by path.
QStringList damagedSqliteFiles(sqlite3* handle);

}  // namespace zemor::db
