/*
 * Hands one text to the database server's side of the connection through a one-column temporary
 * table. The table is made on the first call and found again on later ones, which then only pass
 * their row to copyRows.
 */
#include <QSqlQuery>

#include "zemor/db/connection.h"
#include "zemor/db/copy_rows.h"
#include "zemor/db/role_proof.h"

namespace zemor::db {

namespace {

// Asked first: "if not exists" would make PostgreSQL send a notice each login.
bool hasProofTable(Connection& connection)
{
    QSqlQuery q(connection.qt());
    // On PostgreSQL to_regclass yields null for a missing name, so the count is 0 and no error is
    // raised.
    const QString sql =
        connection.engine() == Engine::PostgreSQL
            ? QStringLiteral("select count(*) from pg_catalog.pg_class "
                             "where oid = pg_catalog.to_regclass('pg_temp.zemor_papel_resposta')")
            : QStringLiteral("select count(*) from temp.sqlite_master where name = 'zemor_papel_resposta'");
    if (!q.exec(sql) || !q.next()) connection.fail(q.lastError());
    return q.value(0).toLongLong() > 0;
}

}  // namespace

void sendRoleProof(Connection& connection, const QString& clientFinal)
{
    if (!hasProofTable(connection))
        connection.exec(QStringLiteral("create temporary table zemor_papel_resposta (resposta varchar(400))"));
    copyRows(connection, QStringLiteral("zemor_papel_resposta"), {QStringLiteral("resposta")}, {{clientFinal}});
}

}  // namespace zemor::db
