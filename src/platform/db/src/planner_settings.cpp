#include "planner_settings.h"

#include <QStringList>

#include "zemor/db/connection.h"
#include "zemor/db/database.h"
#include "zemor/db/session.h"

namespace zemor::db {

void withPlannerSettings(const QString& databaseName, const std::vector<std::pair<QString, QString>>& settings,
                         const std::function<void()>& body)
{
    Database& database = Session::defaultSession().database(databaseName);
    if (database.engine() != Engine::PostgreSQL || settings.empty()) return body();
    Connection& connection = database.connection();
    // The names and values are this library's own, never a user's.
    QStringList set;
    QStringList reset;
    for (const auto& [name, value] : settings) {
        set << QStringLiteral("set_config('%1', '%2', false)").arg(name, value);
        reset << QStringLiteral("reset %1;").arg(name);
    }
    connection.exec(QStringLiteral("select ") + set.join(QStringLiteral(", ")));
    const auto restore = [&] {
        connection.exec(QStringLiteral("do $$ begin %1 end $$").arg(reset.join(QLatin1Char(' '))));
    };
    try {
        body();
    } catch (...) {
        // The statement's own failure is the one to report; a connection too
        // broken to reset goes with it.
        try {
            restore();
        } catch (...) {
        }
        throw;
    }
    restore();
}

}  // namespace zemor::db
