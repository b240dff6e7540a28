/*
 * Checks the wrappers that run a body under changed planner settings. On PostgreSQL the test reads
 * the settings before, inside and after the body and compares them. On SQLite it checks only that
 * the body runs and that its exception comes out.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "zemor/db/database.h"
#include "zemor/db/dialect.h"
#include "zemor/db/query.h"
#include "zemor/test/database_test.h"

using namespace zemor::db;

namespace {

class PlannerSettings : public zemor::test::DatabaseTest {};

// Asks the server for the value in force at the moment of the call. It uses a PostgreSQL function,
// so it is called only after the SQLite branch has returned.
QString setting(const char* name)
{
    Query q;
    q.setSql(QStringLiteral("select current_setting('%1')").arg(QString::fromLatin1(name)));
    q.open();
    return q.value(0).toString();
}

// The statements inside see the settings; the session gets its own back after
// the body, also when the body fails, and the body's failure is the one that
// reaches the caller.
TEST_P(PlannerSettings, TheBodySeesThemAndTheSessionGetsItsOwnBackAlsoAfterAFailure)
{
    attachDatabase();
    bool ran = false;
    if (backend() == zemor::test::Backend::SQLite) {
        withShortStatementsInWrittenJoinOrder(moduleDatabaseName(), [&] { ran = true; });
        EXPECT_TRUE(ran);
        EXPECT_THROW(withShortStatements(moduleDatabaseName(), [] { throw std::runtime_error("corpo"); }),
                     std::runtime_error);
        return;
    }
    // The values are read first, not assumed, because a server may be configured with others than
    // the defaults.
    const QString jit = setting("jit");
    const QString juncoes = setting("join_collapse_limit");
    withShortStatementsInWrittenJoinOrder(moduleDatabaseName(), [&] {
        ran = true;
        EXPECT_EQ(setting("jit"), QStringLiteral("off"));
        EXPECT_EQ(setting("join_collapse_limit"), QStringLiteral("1"));
        EXPECT_EQ(setting("from_collapse_limit"), QStringLiteral("1"));
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(setting("jit"), jit);
    EXPECT_EQ(setting("join_collapse_limit"), juncoes);

    EXPECT_THROW(withShortStatements(moduleDatabaseName(), [] { throw std::runtime_error("corpo"); }),
                 std::runtime_error);
    // The body threw this time, and the setting must be back all the same.
    EXPECT_EQ(setting("jit"), jit);
}

}  // namespace

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(PlannerSettings);
