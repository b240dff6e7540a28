/*
 * Gives a parameterised test a database of its own on the engine under test. SetUp creates it, the
 * tests open connections, handles or components on its address, and TearDown undoes these in
 * reverse order of dependence.
 */
#include "zemor/test/database_test.h"

#include <stdexcept>

#include "zemor/db/error.h"

namespace zemor::test {

void DatabaseTest::SetUp()
{
    try {
        database_ = std::make_unique<FreshDatabase>(GetParam());
    } catch (const std::exception& error) {
        // FAIL is fatal, so gtest skips the test body but still calls TearDown, which must cope
        // with a null database_.
        FAIL() << "No " << backendName(GetParam()) << " database for this test: " << error.what();
    }
}

void DatabaseTest::TearDown()
{
    // Components go first because they are attached to handles closed just below; the database
    // goes last.
    components_.clear();
    for (auto [session, handle] : handles_) {
        try {
            session->closeConnection(handle);
        } catch (const db::DbError&) {
            // Closed by the test itself.
        }
    }
    handles_.clear();
    database_.reset();
}

const QString& DatabaseTest::url() const
{
    if (!database_) throw std::logic_error("DatabaseTest::url() before SetUp");
    return database_->url();
}

std::unique_ptr<db::Connection> DatabaseTest::openConnection() const
{
    return std::make_unique<db::Connection>(url());
}

std::uint32_t DatabaseTest::openHandle(db::Session& session)
{
    const std::uint32_t handle = session.openConnection(url());
    // The session is kept by pointer, so it must outlive TearDown.
    handles_.emplace_back(&session, handle);
    return handle;
}

db::Database& DatabaseTest::attachDatabase(const QString& name)
{
    auto component = std::make_unique<db::Database>(name);
    component->attachHandle(openHandle());
    components_.push_back(std::move(component));
    // The component lives on the heap, so the reference stays good when more are attached, until
    // TearDown.
    return *components_.back();
}

}  // namespace zemor::test
