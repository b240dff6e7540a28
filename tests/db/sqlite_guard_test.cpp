// C++ functions called by SQLite: nothing unwinds through its C code.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "zemor/db/sqlite_guard.h"

namespace {

// Has the signature SQLite calls for an SQL function. The throw happens inside the callable, so
// the guard has to turn it into an error before control returns to SQLite.
void throwsStd(sqlite3_context* context, int, sqlite3_value**)
{
    zemor::db::guardedSqlFunction(context, [] { throw std::logic_error("regra quebrada"); });
}

// An int has no what(), so the test asks only for some message, not for a given one.
void throwsAnything(sqlite3_context* context, int, sqlite3_value**)
{
    zemor::db::guardedSqlFunction(context, [] { throw 42; });
}

// Reported as SQLITE_NOMEM, not as SQLITE_ERROR, although bad_alloc is a std::exception too.
void throwsBadAlloc(sqlite3_context* context, int, sqlite3_value**)
{
    zemor::db::guardedSqlFunction(context, [] { throw std::bad_alloc(); });
}

struct Outcome {
    int rc;
    // Empty when SQLite gave no message.
    std::string message;
};

Outcome run(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    Outcome o{rc, message ? message : ""};
    // SQLite allocated the message, so it is freed with SQLite's own call, after the copy into the
    // Outcome; a null pointer is allowed.
    sqlite3_free(message);
    return o;
}

TEST(SqliteGuard, AnyExceptionBecomesTheFunctionsSqliteError)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    using Function = void (*)(sqlite3_context*, int, sqlite3_value**);
    // Each function is registered with zero arguments under the name that the selects below call.
    const std::pair<const char*, Function> functions[] = {
        {"lanca_std", throwsStd}, {"lanca_outro", throwsAnything}, {"lanca_memoria", throwsBadAlloc}};
    for (const auto& [name, fn] : functions)
        ASSERT_EQ(sqlite3_create_function_v2(db, name, 0, SQLITE_UTF8, nullptr, fn, nullptr, nullptr, nullptr),
                  SQLITE_OK);

    Outcome o = run(db, "select lanca_std()");
    EXPECT_EQ(o.rc, SQLITE_ERROR);
    EXPECT_EQ(o.message, "regra quebrada");
    o = run(db, "select lanca_outro()");
    EXPECT_EQ(o.rc, SQLITE_ERROR);
    EXPECT_FALSE(o.message.empty());
    EXPECT_EQ(run(db, "select lanca_memoria()").rc, SQLITE_NOMEM);
    // The connection carries on.
    EXPECT_EQ(run(db, "select 1").rc, SQLITE_OK);
    sqlite3_close(db);
}

}  // namespace
