/*
 * Prepares temporary tables that are reused over the life of a connection, on either engine. The
 * dialect supplies the schema name and the SQL that differs; each function picks it from the
 * engine of the named database. A table already there is emptied instead of created again, and
 * callers get back the qualified name to use in their own SQL.
 */
#include "dialect_temporary.h"
#include "zemor/db/database.h"
#include "zemor/db/dialect.h"
#include "zemor/db/query.h"
#include "zemor/db/session.h"

namespace zemor::db {

namespace {

void execute(const QString& databaseName, const QString& sql)
{
    Query command(databaseName);
    command.setSql(sql);
    command.execute();
}

TemporaryTableDialect temporaryTables(const QString& databaseName)
{
    return Session::defaultSession().database(databaseName).engine() == Engine::SQLite ? sqliteTemporaryTables()
                                                                                        : postgresqlTemporaryTables();
}

bool temporaryTableExists(const QString& databaseName, const TemporaryTableDialect& dialect, const QString& table)
{
    Query exists(databaseName);
    exists.setSql(dialect.existsSql);
    exists.bindText(QStringLiteral("nome"), table);
    exists.open();
    return exists.value(0).toLongLong() > 0;
}

}  // namespace

QString emptyTemporaryTable(const QString& databaseName, const QString& table, const QString& createSql)
{
    // The SQL in createSql runs only when the table is missing, so later calls keep the columns of
    // the first. Statistics are not touched here: the caller fills the table and then calls
    // refreshTemporaryTableStatistics.
    const TemporaryTableDialect dialect = temporaryTables(databaseName);
    const QString qualified = dialect.schema + QLatin1Char('.') + table;
    if (temporaryTableExists(databaseName, dialect, table))
        execute(databaseName, dialect.emptySql.arg(qualified));
    else
        execute(databaseName, createSql);
    return qualified;
}

void refreshTemporaryTableStatistics(const QString& databaseName, const QString& qualifiedTable)
{
    const TemporaryTableDialect dialect = temporaryTables(databaseName);
    if (!dialect.afterCreate.isEmpty()) execute(databaseName, dialect.afterCreate.arg(qualifiedTable));
}

QString fillTemporaryTable(const QString& databaseName, const QString& table, const QString& select,
                           const QString& postgresqlSelect)
{
    // Both calls pass three arguments and so reach the other overload, not this one.
    if (Session::defaultSession().database(databaseName).engine() != Engine::PostgreSQL)
        return fillTemporaryTable(databaseName, table, select);
    return fillTemporaryTable(databaseName, table, postgresqlSelect);
}

QString fillTemporaryTable(const QString& databaseName, const QString& table, const QString& select)
{
    const TemporaryTableDialect dialect = temporaryTables(databaseName);
    const QString qualified = dialect.schema + QLatin1Char('.') + table;

    if (temporaryTableExists(databaseName, dialect, table)) {
        execute(databaseName, dialect.emptySql.arg(qualified));
        // Values go in by position, so every select used for one table must give the same columns
        // in the same order. The two-argument arg() replaces both markers in one pass, which
        // leaves a "%1" inside the select untouched.
        execute(databaseName, QStringLiteral("insert into %1\n%2").arg(qualified, select));
        return qualified;
    }
    // The bare name is enough, since "temporary" already puts the table in the temporary schema.
    execute(databaseName, QStringLiteral("create temporary table %1 as\n%2").arg(table, select));
    if (!dialect.afterCreate.isEmpty()) execute(databaseName, dialect.afterCreate.arg(qualified));
    return qualified;
}

}  // namespace zemor::db
