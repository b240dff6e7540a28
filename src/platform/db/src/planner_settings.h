#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace zemor::db {

// Runs `body` with PostgreSQL's planner settings `settings` (name, value) on
// the database component's connection, set in one round trip and reset to
// the session's own in one more, also when `body` throws; on SQLite it only
// runs `body`.
void withPlannerSettings(const QString& databaseName, const std::vector<std::pair<QString, QString>>& settings,
                         const std::function<void()>& body);

}  // namespace zemor::db
