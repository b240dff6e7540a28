/*
 * Carries out the server-side moves of the session tests with direct SQL on the host's connection,
 * or on one the caller passes. Failed queries made through QSqlQuery surface as DbError, so a
 * broken setup stops the test.
 */
#include "zemor/test/session_database_test.h"

#include <QSqlError>
#include <QSqlQuery>

#include "zemor/db/error.h"
#include "zemor/db/session.h"
#include "zemor/host/role_password.h"

namespace zemor::test {

QVariant SessionDatabaseTest::scalar(const QString& sql)
{
    QSqlQuery q(connection().qt());
    if (!q.exec(sql)) throw db::DbError(q.lastError().text());
    // A null result can mean no row or a null in the first column.
    return q.next() ? q.value(0) : QVariant();
}

void SessionDatabaseTest::setServerClockOffsetMinutes(int minutes)
{
    // The update changes the existing row with id 1; it does not insert one.
    exec(QStringLiteral("UPDATE zemor.configuracao_servidor SET deslocamento_minutos = %1 WHERE id = 1").arg(minutes));
}

void SessionDatabaseTest::setRolePassword(const QString& password)
{
    host::setRolePassword(connection(), password);
}

void SessionDatabaseTest::addSessionRow(db::Connection& on, const QString& name, const QString& value, double order)
{
    QSqlQuery q(on.qt());
    q.prepare(QStringLiteral("INSERT INTO zemor.zemor_session (name, c_value, n_value) VALUES (?, ?, ?)"));
    // Values are bound by position, so this order must match name, c_value, n_value.
    q.addBindValue(name);
    q.addBindValue(value);
    q.addBindValue(order);
    if (!q.exec()) throw db::DbError(q.lastError().text());
}

db::Connection& SessionDatabaseTest::connectionOf(std::uint32_t handle)
{
    // The lookup is in the default session, so the handle must have been opened there.
    return *db::Session::defaultSession().connectionFor(handle);
}

}  // namespace zemor::test
