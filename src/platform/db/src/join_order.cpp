/*
 * Runs a caller's body under fixed sets of PostgreSQL planner settings, handing each set to
 * withPlannerSettings().
 */
#include "planner_settings.h"
#include "zemor/db/dialect.h"

namespace zemor::db {

void withWrittenJoinOrder(const QString& databaseName, const std::function<void()>& body)
{
    // At a limit of 1 the planner keeps explicit joins in the order written and leaves subqueries
    // out of the outer FROM list.
    withPlannerSettings(databaseName,
                        {{QStringLiteral("join_collapse_limit"), QStringLiteral("1")},
                         {QStringLiteral("from_collapse_limit"), QStringLiteral("1")}},
                        body);
}

void withShortStatements(const QString& databaseName, const std::function<void()>& body)
{
    // Compiling a statement costs time up front that a short one does not win back.
    withPlannerSettings(databaseName, {{QStringLiteral("jit"), QStringLiteral("off")}}, body);
}

void withShortStatementsInWrittenJoinOrder(const QString& databaseName, const std::function<void()>& body)
{
    withPlannerSettings(databaseName,
                        {{QStringLiteral("jit"), QStringLiteral("off")},
                         {QStringLiteral("join_collapse_limit"), QStringLiteral("1")},
                         {QStringLiteral("from_collapse_limit"), QStringLiteral("1")}},
                        body);
}

}  // namespace zemor::db
