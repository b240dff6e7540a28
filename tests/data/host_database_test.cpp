/*
 * Prepares a database as the host would have it and gives tests a separate connection for setting
 * up and inspecting rows. SetUp installs the server routines, runs the base setup, then opens that
 * connection and creates the schema over it. The helpers dereference the connection unchecked, so
 * they work only between SetUp and TearDown.
 */
#include "host_database_test.h"

#include <QSqlError>
#include <QSqlQuery>

#include "zemor/db/error.h"
#include "zemor/host/role_password.h"
#include "zemor/host/schema.h"
#include "zemor/host/server_routines.h"

namespace zemor::test {

void HostDatabaseTest::SetUp()
{
    host::installServerRoutines();
    DatabaseTest::SetUp();
    if (HasFatalFailure()) return;
    server_ = openConnection();
    host::createHostSchema(*server_);
}

void HostDatabaseTest::TearDown()
{
    // Closed first, so that no connection of this fixture is open when the base class tears down.
    server_.reset();
    DatabaseTest::TearDown();
}

QVariant HostDatabaseTest::scalar(const QString& sql)
{
    QSqlQuery q(server_->qt());
    if (!q.exec(sql)) throw db::DbError(q.lastError().text());
    return q.next() ? q.value(0) : QVariant();
}

void HostDatabaseTest::setServerClockOffsetMinutes(int minutes)
{
    exec(QStringLiteral("UPDATE zemor.configuracao_servidor SET deslocamento_minutos = %1 WHERE id = 1").arg(minutes));
}

void HostDatabaseTest::setRolePassword(const QString& password)
{
    host::setRolePassword(*server_, password);
}

void HostDatabaseTest::addSessionRow(const QString& name, const QString& value, double order)
{
    QSqlQuery q(server_->qt());
    q.prepare(QStringLiteral("INSERT INTO zemor.zemor_session (name, c_value, n_value) VALUES (?, ?, ?)"));
    q.addBindValue(name);
    q.addBindValue(value);
    q.addBindValue(order);
    if (!q.exec()) throw db::DbError(q.lastError().text());
}

}  // namespace zemor::test
