/*
 * Creates an empty database per object and removes it again. SQLite gets a temporary folder that
 * is deleted with the object. PostgreSQL gets a uniquely named database, created and dropped
 * through a shared maintenance connection and then given the schemas and functions that the SQLite
 * side has.
 */
#include "zemor/test/fresh_database.h"

#include <QCoreApplication>
#include <QUrl>

#include <atomic>
#include <stdexcept>

#include "zemor/db/connection.h"
#include "zemor/db/dialect.h"
#include "zemor/db/engine.h"
#include "zemor/db/error.h"

namespace zemor::test {

namespace {

QString serverUrl()
{
    const QString url = qEnvironmentVariable("ZEMOR_TEST_PG_URL");
    if (url.isEmpty())
        throw std::runtime_error(
            "ZEMOR_TEST_PG_URL is not set: run the PostgreSQL tests under scripts/with-postgres.sh");
    return url;
}

QString withDatabase(const QString& serverUrl, const QString& database)
{
    // Replacing just the path keeps the user, host, port and options; full encoding keeps special
    // characters in a password parseable.
    QUrl url(serverUrl);
    url.setPath(QLatin1Char('/') + database);
    return url.toString(QUrl::FullyEncoded);
}

// One maintenance connection per process; never destroyed (QtSql's registry
// may be gone by static destruction).
db::Connection& maintenanceConnection()
{
    static db::Connection* connection = nullptr;
    // If connecting throws, the pointer stays null and the next call tries again.
    if (!connection) connection = new db::Connection(serverUrl());
    return *connection;
}

}  // namespace

FreshDatabase::FreshDatabase(Backend backend) : backend_(backend)
{
    if (backend == Backend::SQLite) {
        folder_ = std::make_unique<QTemporaryDir>();
        if (!folder_->isValid())
            throw std::runtime_error("cannot create a temporary folder: " + folder_->errorString().toStdString());
        url_ = QStringLiteral("sqlite:%1?create=1").arg(folder_->path());
        db::Connection create(url_);  // makes the schema files
        return;
    }
    static std::atomic<int> counter{0};
    // The process id separates test binaries running at once and the counter separates databases
    // within one: process 4242 makes zemor_test_4242_1, then zemor_test_4242_2.
    postgresName_ = QStringLiteral("zemor_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    try {
        db::Connection& server = maintenanceConnection();
        server.exec(QStringLiteral("create database %1").arg(postgresName_));
        url_ = withDatabase(serverUrl(), postgresName_);
        // A second connection is needed because a PostgreSQL connection is bound to one database;
        // it closes when the constructor ends.
        db::Connection fresh(url_);
        for (const QString& schema : db::sqliteSchemas()) fresh.exec(QStringLiteral("create schema %1").arg(schema));
        db::installPortableFunctions(fresh);
    } catch (const db::DbError& error) {
        throw std::runtime_error("PostgreSQL test server not usable (" + serverUrl().toStdString() +
                                 "): " + error.message().toStdString());
    }
}

FreshDatabase::~FreshDatabase()
{
    // An empty name means SQLite, where the temporary folder does the cleaning.
    if (postgresName_.isEmpty()) return;
    try {
        // PostgreSQL refuses to drop a database that has sessions open; force ends those a test
        // left behind.
        maintenanceConnection().exec(QStringLiteral("drop database if exists %1 with (force)").arg(postgresName_));
    } catch (const db::DbError&) {
        // The cluster is thrown away after the run; a leftover database harms nothing.
    }
}

}  // namespace zemor::test
