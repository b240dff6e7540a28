/*
 * Checks how numbers are turned into text by picture strings, and the exact decimal type used for
 * sums and roundings. A table of picture, value and expected text runs through formatPicture with
 * Brazilian separators; plain tests cover other separators, malformed pictures and decimal
 * arithmetic. Decimal results are compared as text, so no binary rounding enters the comparison.
 * Two tests run the same sum in double beside it and require that one to drift.
 */
#include <gtest/gtest.h>

#include "zemor/report/decimal.h"
#include "zemor/report/picture.h"

using namespace zemor::report;

namespace {

const QString W = QStringLiteral("#,0.000;-#,0.000");
// The first point is the decimal point and later ones are skipped, so seven optional decimals
// follow it: 1.1234567 keeps all its digits. The comma turns on grouping even after the point,
// which is why 1234 prints as 1.234.
const QString C = QStringLiteral("#.###.###,#;-#.###.###,#");
const QString I = QStringLiteral("0,;-0,");
// The percent sign is plain text here and does not multiply by 100: 12.3456 prints as 12,346 %.
const QString P3 = QStringLiteral("0.000 %");
const QString P2 = QStringLiteral("0.00 %");
const QString P2n = QStringLiteral("0.00%");

struct Case {
    QString picture;
    double value;
    QString expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// without it a failing case prints as raw bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.picture.toStdString() << " <- " << c.value;
}

class PictureCases : public ::testing::TestWithParam<Case> {};

TEST_P(PictureCases, FormatsInBrazilianPortuguese)
{
    const Case& c = GetParam();
    EXPECT_EQ(formatPicture(c.picture, c.value, zemor::numbers::FormatSettings::brazilian()), c.expected);
}

// A value that rounds to zero loses its sign (-0.0004 gives 0,000). A negative section brings its
// own sign, so -1.25 under (0.0) gives (1,3) without a minus, while an empty one falls back to the
// first section with a minus in front.
INSTANTIATE_TEST_SUITE_P(
    Marks, PictureCases,
    ::testing::Values(
        // weights
        Case{W, 1500000.5, "1.500.000,500"}, Case{W, 0.0, "0,000"}, Case{W, -1234.5678, "-1.234,568"},
        Case{W, 0.0004, "0,000"}, Case{W, -0.0004, "0,000"}, Case{W, 9.9995, "10,000"},
        // counts: decimals only when present, nothing at all for zero
        Case{C, 0.0, ""}, Case{C, 1234.0, "1.234"}, Case{C, 12.5, "12,5"}, Case{C, -3.0, "-3"},
        Case{C, 1.1234567, "1,1234567"}, Case{C, 0.5, ",5"},
        // whole numbers
        Case{I, 1234567.0, "1.234.567"}, Case{I, 0.0, "0"}, Case{I, -12.5, "-13"}, Case{I, 12.5, "13"},
        // percentages
        Case{P3, 12.3456, "12,346 %"}, Case{P3, 100.0, "100,000 %"}, Case{P2, 5.0, "5,00 %"}, Case{P2n, 12.5, "12,50%"},
        Case{P2n, -0.125, "-0,13%"},
        // rounding decides on the decimal value, not on the binary one
        Case{"0.00", 2.675, "2,68"}, Case{"0.00", 1.005, "1,01"}, Case{"0.00", -2.675, "-2,68"},
        // pictures of the band calculations
        Case{"###,##0.000", 250.0, "250,000"}, Case{"###,##0.000", 0.0, "0,000"}, Case{"##0.00%", 12.5, "12,50%"},
        Case{"##0.000 %", 27.5, "27,500 %"}, Case{"###,###,###,##0.000", 1234567.891, "1.234.567,891"},
        Case{"###,###,###,##0.000", 2000.0, "2.000,000"},
        // literals, quotes, later points, negative sections
        Case{"R$ #,0.00", 1234.5, "R$ 1.234,50"}, Case{"0.0' kg'", 2.5, "2,5 kg"}, Case{"0.0.0", 1.25, "1,25"},
        Case{"0.00;(0.0)", -1.25, "(1,3)"}, Case{"0.00;", -1.5, "-1,50"}, Case{"#", 0.0, ""},
        Case{"00000", 42.0, "00042"}));

TEST(Picture, UsesTheGivenLocaleSeparators)
{
    // The decimal separator comes first and the thousands separator second; swapping them would
    // still compile.
    const zemor::numbers::FormatSettings english{u'.', u',', QStringLiteral("MM/dd/yyyy")};
    EXPECT_EQ(formatPicture(W, 1500000.5, english), QStringLiteral("1,500,000.500"));
    EXPECT_EQ(formatPlain(2.5, zemor::numbers::FormatSettings::brazilian()), QStringLiteral("2,5"));
    EXPECT_EQ(formatPlain(-0.0, zemor::numbers::FormatSettings::brazilian()), QStringLiteral("0"));
}

TEST(Picture, RejectsMalformedPictures)
{
    // The pictures have, in turn, no digit place, a third section, a quote left open, and a first
    // section without a digit place although the second has one.
    for (const char* bad : {"abc", "0;0;0", "'0", "%;0"})
        EXPECT_THROW(Picture::parse(QString::fromLatin1(bad)), PictureError) << bad;
}

TEST(Decimal, SumsThreeDecimalWeightsWithoutDrift)
{
    Decimal sum;
    double naive = 0.0;
    for (int i = 0; i < 1000; ++i) {
        // Each term becomes a decimal before it is added, so the binary error of 0.001 is gone
        // before it can pile up.
        sum += Decimal::fromDouble(0.001);
        naive += 0.001;
    }
    EXPECT_EQ(sum.toString(), QStringLiteral("1"));
    EXPECT_NE(naive, 1.0);  // the fault the decimal sum avoids

    Decimal weights;
    // The two large weights cancel exactly, leaving 0.1 + 0.2 + 2.675 = 2.975.
    for (double w : {0.1, 0.2, 2.675, 1234.567, -1234.567}) weights += Decimal::fromDouble(w);
    EXPECT_EQ(weights.toString(), QStringLiteral("2.975"));
    EXPECT_EQ(formatPicture(QStringLiteral("0.00"), Decimal::fromDouble(2.675), zemor::numbers::FormatSettings::brazilian()),
              QStringLiteral("2,68"));
}

TEST(Decimal, MultipliesDividesAndRoundsExactly)
{
    const auto d = [](const char* t) { return Decimal::fromString(QString::fromLatin1(t)); };
    struct Caso {
        const char *a, *b, *produto, *quociente;
    };
    // Products and quotients keep twelve decimals, and toString() drops trailing zeros. The two
    // rows with 2 and 3 put the minus on either operand and expect the same result.
    for (const Caso& c : {Caso{"1234.567", "38.9", "48024.6563", "31.736940874036"},
                          Caso{"0.1", "0.2", "0.02", "0.5"},
                          Caso{"-2", "3", "-6", "-0.666666666667"},        // a half away from zero at the 12th place
                          Caso{"2", "-3", "-6", "-0.666666666667"},
                          Caso{"0.000001", "0.000001", "0.000000000001", "1"},
                          Caso{"0.000001", "0.0000001", "0", "10"}}) {  // 1e-13 rounds to nothing
        SCOPED_TRACE(c.a);
        EXPECT_EQ((d(c.a) * d(c.b)).toString(), QString::fromLatin1(c.produto));
        EXPECT_EQ(d(c.a).dividedBy(d(c.b)).toString(), QString::fromLatin1(c.quociente));
    }
    double naive = 0.0;
    Decimal exact;
    for (int i = 0; i < 1000; ++i) {
        naive += 0.1 * 3.3;
        exact += d("0.1") * d("3.3");
    }
    EXPECT_EQ(exact.toString(), QStringLiteral("330"));
    EXPECT_NE(naive, 330.0);
    EXPECT_EQ(d("2.675").rounded(2).toString(), QStringLiteral("2.68"));
    EXPECT_EQ(d("-2.675").rounded(2).toString(), QStringLiteral("-2.68"));
    // The digits past the second place are judged together. Rounding in steps would go from
    // 2.674999 to 2.675 and then wrongly to 2.68.
    EXPECT_EQ(d("2.674999").rounded(2).toString(), QStringLiteral("2.67"));
    EXPECT_THROW(d("1").dividedBy(Decimal{}), std::domain_error);
    // Both factors parse, so each is within range; only their product is too large.
    EXPECT_THROW(d("10000000000000000000000") * d("100000"), std::range_error);
}

TEST(Decimal, ConvertsVariantsAndRejectsText)
{
    EXPECT_EQ(Decimal::fromVariant(QVariant(qlonglong(123456789012LL))).toString(), QStringLiteral("123456789012"));
    EXPECT_EQ(Decimal::fromVariant(QVariant(QStringLiteral(" -12.50 "))).toString(), QStringLiteral("-12.5"));
    // A null variant counts as zero, but text that is no number throws instead of turning into
    // zero.
    EXPECT_TRUE(Decimal::fromVariant(QVariant()).isZero());
    EXPECT_THROW(Decimal::fromVariant(QVariant(QStringLiteral("doze"))), std::invalid_argument);
    EXPECT_THROW(Decimal::fromDouble(std::nan("")), std::range_error);
    EXPECT_DOUBLE_EQ(Decimal::fromString(QStringLiteral("2.675")).toDouble(), 2.675);
}

// Sums are checked before they are made: two terms near the limit must not
// overflow the 128-bit units on the way.
TEST(Decimal, ASumBeyondTheRangeThrowsBeforeItOverflows)
{
    // With twelve decimals this is 10^38 - 1 units. It fits a signed 128-bit integer, whose limit
    // is about 1.7 x 10^38, but its double does not.
    const QString nearLimit = QString(26, QLatin1Char('9')) + QStringLiteral(".999999999999");
    for (const QString& sign : {QString(), QStringLiteral("-")}) {
        Decimal big = Decimal::fromString(sign + nearLimit);
        EXPECT_THROW(big += big, std::range_error);
        EXPECT_EQ(big.toString(), sign + nearLimit);  // unchanged by the refused sum
        EXPECT_THROW(big -= -big, std::range_error);
        // The limit applies to the result and not to the size of the terms. This step comes last
        // because it sets big to zero.
        EXPECT_NO_THROW(big += -big);
        EXPECT_TRUE(big.isZero());
    }
    // One whole digit more than nearLimit. Parsing reports it as an invalid argument, whereas
    // arithmetic past the limit reports a range error.
    EXPECT_THROW(Decimal::fromString(QStringLiteral("1") + QString(26, QLatin1Char('0'))), std::invalid_argument);
    EXPECT_THROW(Decimal::fromString(QStringLiteral("1.2.3")), std::invalid_argument);
}

}  // namespace
