#include <gtest/gtest.h>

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
        EXPECT_EQ(parsed.value_or(QDateTime()), c.expected) << c.text << (c.strict ? " (strict)" : "");
    }
}

}  // namespace
