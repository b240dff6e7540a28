/*
 * Names the engines and keeps the process's list of SQLite schema names. sqliteSchemas() hands out
 * a copy of that list, and setSqliteSchemas() replaces it whole.
 */
#include "zemor/db/engine.h"

#include <QRegularExpression>

#include "zemor/db/error.h"

namespace zemor::db {

namespace {

QStringList& schemaList()
{
    static QStringList schemas{QStringLiteral("zemor"),     QStringLiteral("zemor_fis"), QStringLiteral("zemor_pcp"),
                               QStringLiteral("zemor_pec"), QStringLiteral("zemor_ven"), QStringLiteral("zemor_fin"),
                               QStringLiteral("zemor_mat")};
    return schemas;
}

// SQLite attaches at most ten databases per connection by default.
constexpr int maxAttached = 10;

}  // namespace

QString engineName(Engine engine)
{
    return engine == Engine::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
}

QStringList sqliteSchemas()
{
    return schemaList();
}

void setSqliteSchemas(const QStringList& schemas)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (schemas.size() > maxAttached)
        throw DbError(QStringLiteral("O SQLite anexa no máximo %1 esquemas; foram pedidos %2")
                          .arg(maxAttached)
                          .arg(schemas.size()));
    // Each name is checked before the list is replaced, so a refused name leaves the previous list
    // in place. "main" and "temp" belong to SQLite itself on every connection, and it ignores case
    // in schema names: "Temp" is refused, "zemor_fis" passes.
    for (const QString& schema : schemas) {
        if (!identifier.match(schema).hasMatch() || schema.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0 ||
            schema.compare(QLatin1String("temp"), Qt::CaseInsensitive) == 0)
            throw DbError(QStringLiteral("Nome de esquema inválido: \"%1\"").arg(schema));
    }
    schemaList() = schemas;
}

}  // namespace zemor::db
