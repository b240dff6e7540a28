#include <QString>

#include <gtest/gtest.h>

#include <limits>

#include "zemor/numbers/number_text.h"

using zemor::numbers::numberText;
using zemor::numbers::wholeNumberText;

TEST(NumberText, IsTheShortestTextAtFifteenDigitsAndZeroHasNoSign)
{
    const struct {
        double value;
        const char* text;  // with a comma for the decimal separator
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},  // a grid cell and an exported field alike
        {1.0, "1"},
        {-2.5, "-2,5"},
        {47836.68600000004, "47836,686"},  // a binary sum prints as the decimal it stands for
        {0.1 + 0.2, "0,3"},
        {1234567.125, "1234567,125"},  // no thousands separator
        {123456789012345.0, "123456789012345"},
        {1e15, "1e+15"},  // exponent form where it is shorter
        {0.0001, "0,0001"},
        {0.00001, "1e-05"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numberText(c.value, u','), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(numberText(-2.5, u'.'), QStringLiteral("-2.5"));
}

TEST(WholeNumberText, GroupsThreeDigitsWithTheSeparator)
{
    const struct {
        qlonglong value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1.000"},
        {-1234567, "-1.234.567"},
        {std::numeric_limits<qlonglong>::min(), "-9.223.372.036.854.775.808"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wholeNumberText(c.value, u'.'), QString::fromUtf8(c.text));
    }
}
