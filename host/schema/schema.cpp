/*
 * Creates the host schema from SQL scripts and tells whether a database already holds it, on
 * SQLite or PostgreSQL. A non-null sqliteHandle() selects the SQLite path, where table and index
 * statements are rewritten by pattern before they run. createHostSchema refuses a filled database,
 * installs the server routines and hands over to createObjects, which runs the scripts in a fixed
 * order. Indexes may be left out there and made later through createHostIndexes.
 */
#include "zemor/host/schema.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include "schema_sql.h"
#include "zemor/db/connection.h"
#include "zemor/db/dialect.h"
#include "zemor/db/error.h"
#include "zemor/db/transaction.h"
#include "zemor/host/server_routines.h"
#include "zemor/host/sql_script.h"

namespace zemor::host {

namespace {

// On PostgreSQL these are schemas; on SQLite they are the names under which databases are attached
// to the connection.
const QStringList kSchemas = {
    QStringLiteral("zemor"),     QStringLiteral("zemor_fis"), QStringLiteral("zemor_pcp"), QStringLiteral("zemor_pec"),
    QStringLiteral("zemor_ven"), QStringLiteral("zemor_fin"), QStringLiteral("zemor_mat"),
};

// Returns the first column of the first row. No row, or a NULL, gives 0; a failed statement throws
// DbError with the driver's text.
qlonglong scalar(db::Connection& connection, const QString& sql)
{
    QSqlQuery q(connection.qt());
    if (!q.exec(sql)) throw db::DbError(q.lastError().text());
    return q.next() ? q.value(0).toLongLong() : 0;
}

// SQLite names the schema on the index, PostgreSQL on the table.
QString indexStatementFor(const db::Connection& connection, const QString& statement)
{
    if (!connection.sqliteHandle()) return statement;
    // "CREATE INDEX ix ON zemor.t (c)" becomes "CREATE INDEX zemor.ix ON t (c)". The multiline
    // option lets the statement begin after other lines, such as comments. Text of another form
    // passes unchanged.
    static const QRegularExpression form(QStringLiteral("^CREATE INDEX (\\w+) ON (\\w+)\\.(\\w+) "),
                                         QRegularExpression::MultilineOption);
    QString s = statement;
    return s.replace(form, QStringLiteral("CREATE INDEX \\2.\\1 ON \\3 "));
}

// SQLite stores a whole NUMERIC value as an integer, and integer division then
// truncates: decimal columns become REAL there.
QString tablesFor(const db::Connection& connection)
{
    QString text = QString::fromUtf8(sql::tabelas);
    if (!connection.sqliteHandle()) return text;
    // NUMERIC(12,3) becomes REAL, while NUMERIC(10), having no scale, stays as it is.
    static const QRegularExpression decimal(QStringLiteral("\\bNUMERIC\\(\\d+,\\d+\\)"));
    return text.replace(decimal, QStringLiteral("REAL"));
}

void createObjects(db::Connection& connection, const SchemaOptions& options)
{
    // SQLite has no CREATE SCHEMA: there the databases must be attached under these names before
    // the call.
    if (!connection.sqliteHandle()) {
        for (const QString& schema : kSchemas) connection.exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + schema);
        db::installPortableFunctions(connection);
    }
    runSqlScript(connection, tablesFor(connection));
    runSqlScript(connection, QString::fromUtf8(sql::mensagens_erro));
    createServerObjects(connection);
    // Indexes come last because they need the tables made above.
    if (options.indexes) createHostIndexes(connection);
}

}  // namespace

bool hostSchemaExists(db::Connection& connection)
{
    if (connection.sqliteHandle()) {
        for (const QString& schema : kSchemas) {
            // A name that is not attached must be skipped, since reading its sqlite_master would
            // fail. One object in an attached database is enough to count the schema as present.
            if (scalar(connection,
                       QStringLiteral("SELECT count(*) FROM pragma_database_list WHERE name = '%1'").arg(schema)) == 0)
                continue;
            if (scalar(connection, QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(schema)) > 0)
                return true;
        }
        return false;
    }
    // Empty schemas may be there already (made with the database); tables are not. The tables
    // information_schema lists, read from the catalogue: the view costs a fresh session more.
    return scalar(connection,
                  QStringLiteral("SELECT count(*) FROM pg_catalog.pg_class c\n"
                                 "  JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace\n"
                                 " WHERE n.nspname IN ('%1') AND c.relkind IN ('r', 'p', 'v', 'f')\n"
                                 "   AND (pg_catalog.pg_has_role(c.relowner, 'USAGE')\n"
                                 "        OR pg_catalog.has_table_privilege(c.oid, 'SELECT, INSERT, UPDATE, DELETE, "
                                 "TRUNCATE, REFERENCES, TRIGGER')\n"
                                 "        OR pg_catalog.has_any_column_privilege(c.oid, 'SELECT, INSERT, UPDATE, "
                                 "REFERENCES'))")
                      .arg(kSchemas.join(QStringLiteral("','")))) > 0;
}

void requireHostSchema(db::Connection& connection)
{
    if (!hostSchemaExists(connection))
        throw db::DbError(QStringLiteral("O banco de dados %1 não contém o esquema do host (crie-o com zemor-demo-db).")
                              .arg(connection.url()));
}

void createHostSchema(db::Connection& connection, const SchemaOptions& options)
{
    // This test comes before the routines are installed and before the transaction begins, so a
    // refusal has changed nothing.
    if (hostSchemaExists(connection))
        throw db::DbError(QStringLiteral("O banco de dados já contém o esquema do host; nada foi criado."));
    installServerRoutines();
    // The caller's transaction then decides whether a partly created schema is kept or undone.
    if (!options.ownTransaction) {
        createObjects(connection, options);
        return;
    }
    db::Transaction transaction(connection);
    createObjects(connection, options);
    // Reached only when createObjects returned; an exception leaves this scope without a commit.
    transaction.commit();
}

void createHostIndexes(db::Connection& connection)
{
    // Statements are split first because the rewriting and the execution work on one at a time.
    // The tables must exist by now.
    for (const QString& statement : splitSqlScript(QString::fromUtf8(sql::indices)))
        connection.exec(indexStatementFor(connection, statement));
}

}  // namespace zemor::host
