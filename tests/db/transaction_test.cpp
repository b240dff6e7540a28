/*
 * Checks what the Transaction guard leaves in the table when it commits, goes out of scope or is
 * nested in another. Inserts run on the fixture's connection_, and total() reads the sum over a
 * second connection, so it sees committed rows only. Each insert uses a different number, so the
 * sum tells which of them stayed.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include <stdexcept>

#include "zemor/db/connection.h"
#include "zemor/db/error.h"
#include "zemor/db/transaction.h"
#include "zemor/test/database_test.h"

using namespace zemor::db;

namespace {

class TransactionGuard : public zemor::test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure()) return;
        connection_ = openConnection();
        connection_->exec(QStringLiteral("create table zemor.t (a integer)"));
    }

    // Opens a new connection for each call. The coalesce turns the null sum of an empty table into
    // 0.
    long long total()
    {
        auto other = openConnection();
        QSqlQuery read(other->qt());
        EXPECT_TRUE(read.exec(QStringLiteral("select coalesce(sum(a), 0) from zemor.t")));
        EXPECT_TRUE(read.next());
        return read.value(0).toLongLong();
    }

    std::unique_ptr<Connection> connection_;
};

TEST_P(TransactionGuard, CommitsOnlyWhenToldAndRollsBackOnLeavingScope)
{
    {
        Transaction t(*connection_);
        connection_->exec(QStringLiteral("insert into zemor.t values (1)"));
    }
    // The guard left its block without a commit, so the 1 is gone. The later total of 2, not 3,
    // confirms it.
    EXPECT_EQ(total(), 0);
    {
        Transaction t(*connection_);
        connection_->exec(QStringLiteral("insert into zemor.t values (2)"));
        t.commit();
    }
    EXPECT_EQ(total(), 2);
}

// The engine may end the transaction itself (SQLite does on a full disk); the
// failing rollback must not replace the error that caused it.
TEST_P(TransactionGuard, AFailingRollbackNeverHidesTheFirstError)
{
    try {
        Transaction t(*connection_);
        connection_->exec(QStringLiteral("insert into zemor.t values (3)"));
        // Ends the transaction without the guard knowing. The next insert then fails on a missing
        // table, and the guard is destroyed while that error is on its way out.
        connection_->exec(QStringLiteral("rollback"));
        connection_->exec(QStringLiteral("insert into zemor.tabela_inexistente values (1)"));
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("tabela_inexistente"))) << e.message().toStdString();
    }
    EXPECT_EQ(total(), 0);
    // The connection is usable again.
    Transaction t(*connection_);
    connection_->exec(QStringLiteral("insert into zemor.t values (4)"));
    t.commit();
    EXPECT_EQ(total(), 4);
}

TEST_P(TransactionGuard, AnInnerGuardJoinsTheOuterTransaction)
{
    {
        Transaction outer(*connection_);
        {
            Transaction inner(*connection_);
            connection_->exec(QStringLiteral("insert into zemor.t values (5)"));
            // The inner commit writes nothing for good: the 5 stays invisible to others and is
            // lost when the outer guard leaves without a commit.
            inner.commit();
        }
        EXPECT_EQ(total(), 0);  // nothing committed yet
    }
    EXPECT_EQ(total(), 0);
    try {
        Transaction outer(*connection_);
        connection_->exec(QStringLiteral("insert into zemor.t values (6)"));
        {
            Transaction inner(*connection_);
            // The exception passes through both guards, and the 6 inserted under the outer one is
            // undone with them.
            throw std::runtime_error("inner failure");
        }
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "inner failure");
    }
    EXPECT_EQ(total(), 0);
}

}  // namespace

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(TransactionGuard);
