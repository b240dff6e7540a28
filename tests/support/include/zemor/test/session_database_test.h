#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

#include "zemor/test/host_database_test.h"

namespace zemor::test {

// The host's database with the few server-side moves these tests make: rows of
// the session table, the server clock's offset, the role password.
class SessionDatabaseTest : public HostDatabaseTest {
protected:
    // Runs on the server-side connection; the first column of the first row
    // (null when none).
    QVariant scalar(const QString& sql);
    void exec(const QString& sql) { connection().exec(sql); }
    void setServerClockOffsetMinutes(int minutes);
    void setRolePassword(const QString& password);
    // Session rows belong to the connection that writes them: the host writes
    // them on the connection it then hands over.
    void addSessionRow(db::Connection& on, const QString& name, const QString& value, double order);
    static db::Connection& connectionOf(std::uint32_t handle);
};

}  // namespace zemor::test
