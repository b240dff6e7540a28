#pragma once

#include <QString>
#include <QStringList>

namespace zemor::db {

enum class Engine { SQLite, PostgreSQL };

// Where a connection goes. SQLite: "sqlite:<folder>" (one file per schema in the
// folder) or "sqlite::memory:<name>" (shared in-process memory databases under
// that name), with "?create=1" to make a missing folder and its files.
// PostgreSQL: "postgresql://user@host:port/dbname?option=value&...", the options
// being libpq's (connect_timeout defaults to 10 seconds). A URL that does not
// read exactly is refused, never read in part.
struct ConnectionUrl {
    static Engine engineOf(const QString& url);  // throws DbError for an unknown scheme
    static void check(const QString& url);       // throws DbError for a URL no connection could use
    // The URL as it may be shown in a message: every credential removed.
    static QString shown(const QString& url);
};

QString engineName(Engine engine);  // "SQLite" / "PostgreSQL"

// The schemas of an SQLite database folder, one file each (process-wide; at
// most 10, valid identifiers). setSqliteSchemas throws DbError.
QStringList sqliteSchemas();
void setSqliteSchemas(const QStringList& schemas);

}  // namespace zemor::db
