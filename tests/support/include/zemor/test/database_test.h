#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "zemor/db/connection.h"
#include "zemor/db/database.h"
#include "zemor/db/session.h"
#include "zemor/test/backend.h"
#include "zemor/test/fresh_database.h"

namespace zemor::test {

// Fixture of a database test: each test gets a fresh, empty database on the
// backend of its parameter. Instantiate with ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS.
// A subclass that overrides SetUp/TearDown calls DatabaseTest's first/last.
class DatabaseTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    Backend backend() const { return GetParam(); }
    const QString& url() const;

    // A connection of its own to the same database (e.g. to see what another
    // connection sees).
    std::unique_ptr<db::Connection> openConnection() const;

    // A host handle on the database, opened in the given session and closed at
    // tear-down.
    std::uint32_t openHandle(db::Session& session = db::Session::defaultSession());

    // A database component of the default session attached to a new handle,
    // as the host hands it over; destroyed at tear-down.
    db::Database& attachDatabase(const QString& name = QStringLiteral("Data_Base"));

private:
    std::unique_ptr<FreshDatabase> database_;
    std::vector<std::unique_ptr<db::Database>> components_;
    std::vector<std::pair<db::Session*, std::uint32_t>> handles_;
};

}  // namespace zemor::test
