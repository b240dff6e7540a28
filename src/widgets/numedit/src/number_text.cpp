/*
 * Converts between a double and the text of a number field. For output, roundedDigits() splits the
 * value into sign, integer digits and rounded fraction, and assemble() joins them with the
 * caller's separators. The two formatting functions differ only in grouping. parseNumberText()
 * goes the other way and skips thousands separators along with other foreign characters.
 */
#include "zemor/widgets/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "zemor/numbers/decimal_digits.h"

namespace zemor::widgets {

namespace {

struct SplitNumber {
    bool negative = false;
    QString integerPart;
    QString fraction;
};

SplitNumber roundedDigits(double value, int decimals)
{
    SplitNumber n;
    // NaN and the infinities have no digits to split, so they are written as zero.
    if (!std::isfinite(value)) value = 0.0;
    n.negative = std::signbit(value);
    // The largest double has 309 integer digits and a tiny one takes a little over 320 characters,
    // so 400 is enough.
    char buffer[400];
    // Shortest form that reads back as the same double, in plain notation.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    const QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    const qsizetype point = text.indexOf(u'.');
    n.integerPart = point < 0 ? text : text.left(point);
    n.fraction = point < 0 ? QString() : text.mid(point + 1);
    // Rounding works on decimal digits: 2.675 at two decimals gives 2.68, although the stored
    // double lies slightly below 2.675.
    numbers::roundHalfAwayFromZero(n.integerPart, n.fraction, decimals);
    n.fraction += QString(decimals - n.fraction.size(), u'0');
    // No "-0,00": a value that rounds to zero has no sign.
    const auto allZero = [](const QString& digits) {
        return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == u'0'; });
    };
    if (allZero(n.integerPart) && allZero(n.fraction)) n.negative = false;
    return n;
}

QString assemble(const SplitNumber& n, QChar decimalSeparator, QChar thousandSeparator, bool group)
{
    QString out;
    if (n.negative) out += QLatin1Char('-');
    const QString& integer = n.integerPart;
    for (int i = 0; i < integer.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: 1234567 is split
        // before the 2 and before the 5.
        if (group && i > 0 && (integer.size() - i) % 3 == 0) out += thousandSeparator;
        out += integer.at(i);
    }
    if (!n.fraction.isEmpty()) {
        out += decimalSeparator;
        out += n.fraction;
    }
    return out;
}

bool hasNonZeroIntegerDigit(const std::string& number)
{
    // Leading zeros do not count, so the "0" that parseNumberText() starts with cannot make a tiny
    // fraction look too big.
    for (const char c : number) {
        if (c == '.') return false;
        if (c != '0') return true;
    }
    return false;
}

int clampDecimals(int decimals)
{
    return decimals < 0 ? 0 : (decimals > 255 ? 255 : decimals);
}

}  // namespace

QString fixedPointText(double value, int decimals, QChar decimalSeparator)
{
    return assemble(roundedDigits(value, clampDecimals(decimals)), decimalSeparator, QChar(), false);
}

QString displayNumberText(double value, int decimals, bool showSeparator, QChar decimalSeparator,
                          QChar thousandSeparator)
{
    return assemble(roundedDigits(value, clampDecimals(decimals)), decimalSeparator, thousandSeparator, showSeparator);
}

double parseNumberText(const QString& text, QChar decimalSeparator)
{
    // The leading zero lets a text without digits parse as 0. With a comma as decimal separator,
    // "-1.234,5" becomes "01234.5" and then -1234.5.
    std::string number = "0";
    bool appended = false;
    bool separatorSeen = false;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            number += static_cast<char>(c.unicode());
            appended = true;
        } else if (c == decimalSeparator && !separatorSeen) {
            number += '.';
            separatorSeen = true;
            appended = true;
        }
    }
    // from_chars ignores the process locale (the GUI sets it from the user's).
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // Out of range both ways: only digits before the separator make it too big;
    // a tiny fraction is zero.
    if (result.ec == std::errc::result_out_of_range) value = hasNonZeroIntegerDigit(number) ? HUGE_VAL : 0.0;
    // A lone "-" appends nothing and so stays plain 0 instead of -0.
    if (appended && text.startsWith(QLatin1Char('-'))) value = -value;
    return value;
}

}  // namespace zemor::widgets
