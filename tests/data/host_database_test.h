#pragma once

#include <QString>
#include <QVariant>

#include <memory>

#include "zemor/db/connection.h"
#include "zemor/test/database_test.h"

namespace zemor::test {

// A fresh database with the host's schema and server routines, and a second
// connection ("server side") to set up and inspect rows.
class HostDatabaseTest : public DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Connection& server() { return *server_; }
    // Runs a statement on the server-side connection; returns the first column
    // of the first row (null when none).
    QVariant scalar(const QString& sql);
    void exec(const QString& sql) { server_->exec(sql); }
    void setServerClockOffsetMinutes(int minutes);
    void setRolePassword(const QString& password);
    void addSessionRow(const QString& name, const QString& value, double order);

private:
    std::unique_ptr<db::Connection> server_;
};

}  // namespace zemor::test
