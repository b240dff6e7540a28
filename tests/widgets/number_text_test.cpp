/*
 * Two tables and one separate test check how text is read as a number and how a number is written
 * as text. The separators are passed in, comma for decimals and dot for grouping, so the expected
 * strings do not hang on the machine's settings. With grouping off, the display form must equal
 * the fixed one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "zemor/widgets/number_text.h"

using namespace zemor::widgets;

namespace {

const QChar kComma(QLatin1Char(','));
const QChar kDot(QLatin1Char('.'));

struct ParseCase {
    const char* text;
    double value;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseCase; without it a failing row is printed as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class ParseNumberText : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberText, ReadsDigitsAndTheFirstSeparatorOnly)
{
    EXPECT_DOUBLE_EQ(parseNumberText(QString::fromUtf8(GetParam().text), kComma), GetParam().value) << GetParam().text;
}

// A minus counts only ahead of the digits, so "- 7" is -7 but "12-" is 12. In "1,2,3" the first
// comma starts the decimals and the second is dropped, giving 1.23.
INSTANTIATE_TEST_SUITE_P(Examples, ParseNumberText,
                         ::testing::Values(ParseCase{"", 0}, ParseCase{"-", 0}, ParseCase{"-12,5", -12.5},
                                           ParseCase{"1.234,5", 1234.5}, ParseCase{"12-", 12}, ParseCase{"1,2,3", 1.23},
                                           ParseCase{"abc", 0}, ParseCase{"- 7", -7}, ParseCase{",5", 0.5},
                                           ParseCase{"7,", 7}, ParseCase{"R$ 1.000.000,50", 1000000.5}));

TEST(ParseNumberText, OnlyTooBigIsOutOfRangeATinyFractionIsZero)
{
    // 400 nines exceed the largest double, about 1.8e308, so the result is an infinity with the
    // sign of the text.
    EXPECT_EQ(parseNumberText(QString(400, QLatin1Char('9')), kComma), HUGE_VAL);
    EXPECT_EQ(parseNumberText(QStringLiteral("-") + QString(400, QLatin1Char('9')), kComma), -HUGE_VAL);
    const QString tiny = QStringLiteral("0,") + QString(330, QLatin1Char('0')) + QStringLiteral("1");
    EXPECT_EQ(parseNumberText(tiny, kComma), 0.0);
    // -0.0 compares equal to 0.0, so the sign is checked through the text, which must carry no
    // minus.
    EXPECT_EQ(fixedPointText(parseNumberText(QStringLiteral("-") + tiny, kComma), 2, kComma), QStringLiteral("0,00"));
    EXPECT_EQ(parseNumberText(QStringLiteral("000,") + QString(400, QLatin1Char('0')), kComma), 0.0);
}

struct FormatCase {
    double value;
    int decimals;
    const char* fixed;
    const char* display;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.value << " with " << c.decimals << " decimals";
}

class FormatNumberText : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberText, FixedAndDisplayForms)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(fixedPointText(c.value, c.decimals, kComma), QString::fromUtf8(c.fixed));
    EXPECT_EQ(displayNumberText(c.value, c.decimals, true, kComma, kDot), QString::fromUtf8(c.display));
    EXPECT_EQ(displayNumberText(c.value, c.decimals, false, kComma, kDot), QString::fromUtf8(c.fixed));
}

// 999.995 rounds up into a fourth integer digit, so grouping has to follow rounding: 1000,00
// becomes 1.000,00. -0.004 rounds to zero and drops its minus.
INSTANTIATE_TEST_SUITE_P(
    Examples, FormatNumberText,
    ::testing::Values(FormatCase{0, 2, "0,00", "0,00"}, FormatCase{0, 0, "0", "0"},
                      FormatCase{1000000.5, 2, "1000000,50", "1.000.000,50"},
                      FormatCase{-1234.5, 1, "-1234,5", "-1.234,5"},
                      // Half away from zero on the decimal form, not on the binary one.
                      FormatCase{2.675, 2, "2,68", "2,68"}, FormatCase{-2.675, 2, "-2,68", "-2,68"},
                      FormatCase{1.005, 2, "1,01", "1,01"}, FormatCase{999.995, 2, "1000,00", "1.000,00"},
                      FormatCase{-0.004, 2, "0,00", "0,00"}, FormatCase{123.456, 0, "123", "123"},
                      FormatCase{0.5, 0, "1", "1"}, FormatCase{999999.5, 0, "1000000", "1.000.000"}));

}  // namespace
