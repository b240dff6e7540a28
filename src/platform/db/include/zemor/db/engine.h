#pragma once

#include <QString>
#include <QStringList>

namespace zemor::db {

enum class Engine { SQLite, PostgreSQL };

// Where a connection goes. SQLite: "sqlite:<folder>" (one file per schema in the
// folder) or "sqlite::memory:<name>" (shared in-process memory databases under
// that name). PostgreSQL: "postgresql://user@host:port/dbname".
struct ConnectionUrl {
    static Engine engineOf(const QString& url);  // throws DbError for an unknown scheme
};

QString engineName(Engine engine);  // "SQLite" / "PostgreSQL"

// The schemas of an SQLite database folder, one file each (process-wide; at
// most 10, valid identifiers). setSqliteSchemas throws DbError.
QStringList sqliteSchemas();
void setSqliteSchemas(const QStringList& schemas);

}  // namespace zemor::db
