/*
 * Checks from two sides how date text is read for SQLite. The first test calls the parse directly,
 * in strict and in lenient mode. The second goes through the SQL function zemor_trunc_dia on an
 * in-memory connection, where refused text shows up as an SQL error.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "dialect_sqlite.h"
#include "values.h"
#include "zemor/test/qt_printing.h"

using zemor::db::parseSqliteDateTime;

namespace {

TEST(SqliteDateText, OnlyTheStoredFormIsADateInAnUntypedColumn)
{
    struct Case {
        const char* text;
        bool strict;
        QDateTime expected;  // invalid: not a date
    };
    const QDate day(2024, 2, 29);
    // The year 2024 has a 29 February and 2023 has none. Of the texts tried in strict mode, only
    // the full date and time with a space between them passes; lenient mode also takes a date
    // alone, a T, a fraction or missing seconds.
    const Case cases[] = {
        {"2024-02-29 13:45:07", true, QDateTime(day, QTime(13, 45, 7))},
        {"2024-02-29 13:45:07", false, QDateTime(day, QTime(13, 45, 7))},
        {"2024-02-29", true, {}},
        {"2024-02-29", false, QDateTime(day, QTime(0, 0))},
        {"2024-02-29T13:45:07", true, {}},
        {"2024-02-29T13:45:07.5", false, QDateTime(day, QTime(13, 45, 7, 500))},
        {"2024-02-29 13:45", false, QDateTime(day, QTime(13, 45))},
        {"2023-02-29 00:00:00", false, {}},
        {"2024-02-29 24:00:00", false, {}},
        {"2024-02-29 13:45:07x", false, {}},
        {"2024-2-29 13:45:07", false, {}},
        {"Produto 2024-02-29", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        const auto parsed = parseSqliteDateTime(QString::fromLatin1(c.text), c.strict);
        // A refused text gives an empty optional, which becomes an invalid QDateTime here and so
        // equals the {} of the table.
        EXPECT_EQ(parsed.value_or(QDateTime()), c.expected) << c.text << (c.strict ? " (strict)" : "");
    }
}

// The stored form is cut as written; every other form goes through the parse
// above, and what the parse refuses is an error, whichever way it came.
TEST(SqliteDateText, TheDayOfAValueIsTheDayTheParseReads)
{
    struct Case {
        const char* text;
        const char* expected;  // nullptr: an error
    };
    const Case cases[] = {
        {"2024-02-29 13:45:07", "2024-02-29 00:00:00"},
        {"0999-01-31 23:59:59", "0999-01-31 00:00:00"},
        {"2024-02-29", "2024-02-29 00:00:00"},
        {"2024-02-29T13:45:07", "2024-02-29 00:00:00"},
        {" 2024-02-29 13:45:07", "2024-02-29 00:00:00"},
        {"2024-02-29 13:45:07.5", "2024-02-29 00:00:00"},
        {"2023-02-29 00:00:00", nullptr},
        {"2024-02-29 24:00:00", nullptr},
        {"2024-02-29 13:60:00", nullptr},
        {"2024-02-29x13:45:07", nullptr},
        {"2024-02-29 13:45:0x", nullptr},
    };
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &handle), SQLITE_OK);
    // SQL functions belong to one connection, so they are registered on this handle before any
    // statement names them.
    zemor::db::registerSqliteFunctions(handle, 1);
    for (const Case& c : cases) {
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(handle, "select zemor_trunc_dia(?)", -1, &statement, nullptr), SQLITE_OK);
        // SQLITE_STATIC makes SQLite keep the pointer without a copy; the text is a literal and
        // outlives the statement.
        sqlite3_bind_text(statement, 1, c.text, -1, SQLITE_STATIC);
        const int rc = sqlite3_step(statement);
        if (c.expected) {
            ASSERT_EQ(rc, SQLITE_ROW) << c.text;
            EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), c.expected) << c.text;
        } else {
            // The prepare has succeeded by now, since the function first sees its argument when
            // the statement is stepped.
            EXPECT_EQ(rc, SQLITE_ERROR) << c.text;
        }
        // The column text read above belongs to the statement, so it is compared before this call.
        // An unfinalized statement would also keep sqlite3_close from closing the connection.
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
}

}  // namespace
