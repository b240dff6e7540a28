#include "zemor/db/connection.h"
#include "zemor/db/database.h"
#include "zemor/db/dialect.h"
#include "zemor/db/session.h"

namespace zemor::db {

void withWrittenJoinOrder(const QString& databaseName, const std::function<void()>& body)
{
    Database& database = Session::defaultSession().database(databaseName);
    if (database.engine() != Engine::PostgreSQL) return body();
    Connection& connection = database.connection();
    connection.exec(QStringLiteral("set join_collapse_limit = 1"));
    connection.exec(QStringLiteral("set from_collapse_limit = 1"));
    const auto reset = [&] {
        connection.exec(QStringLiteral("reset join_collapse_limit"));
        connection.exec(QStringLiteral("reset from_collapse_limit"));
    };
    try {
        body();
    } catch (...) {
        // The statement's own failure is the one to report; a connection too
        // broken to reset goes with it.
        try {
            reset();
        } catch (...) {
        }
        throw;
    }
    reset();
}

}  // namespace zemor::db
