#include <gtest/gtest.h>

#include "zemor/db/connection.h"
#include "zemor/db/database.h"
#include "zemor/db/error.h"
#include "zemor/db/query.h"
#include "zemor/db/session.h"
#include "zemor/test/database_test.h"

using namespace zemor::db;

namespace {

class Components : public zemor::test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure()) return;
        database = std::make_unique<Database>(QStringLiteral("Data_Base"));
        database->setParams({QStringLiteral("SERVER NAME=") + url(), QStringLiteral("DEFAULT COMPANY=5")});
        database->afterConnect = [this](Database& db) {
            ++afterConnectRuns;
            // The event runs its statements through queries on the component.
            Query query(db.databaseName());
            query.setSql(QStringLiteral("create table zemor.conectado (empresa integer)"));
            query.execute();
            if (failAfterConnect) throw DbError(QStringLiteral("falha no evento"));
        };
    }
    void TearDown() override
    {
        database.reset();
        DatabaseTest::TearDown();
    }

    qlonglong countOf(const QString& table)
    {
        Query query;
        query.setSql(QStringLiteral("select count(*) n from ") + table);
        query.open();
        return query.value(0).toLongLong();
    }

    std::unique_ptr<Database> database;
    int afterConnectRuns = 0;
    bool failAfterConnect = false;
};

TEST_P(Components, FoundByNameWithoutRegardToCase)
{
    EXPECT_EQ(Session::defaultSession().findDatabase(QStringLiteral("DATA_BASE")), database.get());
    EXPECT_THROW(Database(QStringLiteral("data_base")), DbError);  // one per name and session
    EXPECT_THROW(Session::defaultSession().database(QStringLiteral("Outro")), DbError);
}

TEST_P(Components, AttachingAHandleNeverRunsTheAfterConnectEvent)
{
    database->attachHandle(openHandle());
    EXPECT_TRUE(database->connected());
    EXPECT_TRUE(database->handleAttached());
    Query query;
    query.setSql(QStringLiteral("select 1 um"));
    query.open();
    EXPECT_EQ(afterConnectRuns, 0);
}

TEST_P(Components, AHandleOfAnotherSessionIsRefused)
{
    Session other(QStringLiteral("Outra"));
    const std::uint32_t foreign = other.openConnection(url());
    try {
        database->attachHandle(foreign);
        FAIL() << "attached a handle of another session";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("outra sessão"))) << error.message().toStdString();
    }
    EXPECT_FALSE(database->handleAttached());
    EXPECT_THROW(database->attachHandle(987654321u), DbError);
    EXPECT_THROW(Session::defaultSession().closeConnection(foreign), DbError);
}

TEST_P(Components, ConnectsByItselfWhenAQueryNeedsItAndRunsTheEventOnce)
{
    EXPECT_FALSE(database->connected());
    EXPECT_EQ(countOf(QStringLiteral("zemor.conectado")), 0);
    EXPECT_TRUE(database->connected());
    EXPECT_FALSE(database->handleAttached());
    EXPECT_EQ(afterConnectRuns, 1);
    countOf(QStringLiteral("zemor.conectado"));
    EXPECT_EQ(afterConnectRuns, 1);

    // A hand-over ends the component's own connection and runs nothing.
    database->closeDataSets();
    database->close();
    database->attachHandle(openHandle());
    EXPECT_EQ(countOf(QStringLiteral("zemor.conectado")), 0);
    EXPECT_EQ(afterConnectRuns, 1);
}

TEST_P(Components, AFailingAfterConnectEventClosesAndPropagates)
{
    failAfterConnect = true;
    try {
        countOf(QStringLiteral("zemor.conectado"));
        FAIL() << "the event's failure was swallowed";
    } catch (const DbError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("falha no evento"));
    }
    EXPECT_FALSE(database->connected());
    EXPECT_EQ(afterConnectRuns, 1);
}

TEST_P(Components, ParametersChangeOnlyWithoutAHandle)
{
    EXPECT_EQ(database->param(QStringLiteral("default company")), QStringLiteral("5"));
    database->attachHandle(openHandle());
    EXPECT_THROW(database->setParams({QStringLiteral("LANGUAGE=3")}), DbError);
    database->detachHandle();
    EXPECT_FALSE(database->connected());
    database->setParams({QStringLiteral("LANGUAGE=3")});
    EXPECT_EQ(database->params(), QStringList{QStringLiteral("LANGUAGE=3")});
    EXPECT_TRUE(database->param(QStringLiteral("DEFAULT COMPANY")).isEmpty());
}

TEST_P(Components, DetachingClosesTheQueriesOfTheComponent)
{
    database->attachHandle(openHandle());
    Query query;
    query.setSql(QStringLiteral("select 1 um"));
    query.open();
    database->detachHandle();
    EXPECT_FALSE(query.isOpen());
    EXPECT_FALSE(query.prepared());
    database->attachHandle(openHandle());
    query.open();
    EXPECT_EQ(query.value(0).toLongLong(), 1);
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(Components);

}  // namespace
