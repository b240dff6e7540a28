/*
 * Converts between doubles and decimal text with the separators the caller names. Formatting
 * writes the number as plain digits, rounds those digits as text and then inserts the separators.
 * Parsing gathers the digits and the first decimal separator into a plain number and converts
 * that.
 */
#include "zemor/lookup/number_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace zemor::lookup {

namespace {

// Adds one unit in the last place of a string of decimal digits.
void incrementDigits(std::string& digits)
{
    // The carry runs from the last digit to the left: "199" becomes "200".
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Reached when every digit was 9: "999" has turned into "000" and becomes "1000", one digit
    // longer.
    digits.insert(digits.begin(), '1');
}

struct SplitNumber {
    bool negative = false;
    std::string integerPart;
    std::string fraction;
};

// Rounds half away from zero on the decimal digits, not on the binary value: 1.005 with 2 decimals
// gives 1.01, although the double lies slightly below 1.005. `decimals` must not be negative,
// since it is used as an index and a size.
SplitNumber roundedDigits(double value, int decimals)
{
    SplitNumber n;
    if (!std::isfinite(value)) value = 0.0;
    n.negative = std::signbit(value);
    // Plain notation of the largest double takes 309 digits and of the tiniest about 326
    // characters, so 400 are enough.
    char buffer[400];
    // Shortest form that reads back as the same double, in plain notation.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    const std::string text(buffer, result.ptr);
    const auto point = text.find('.');
    n.integerPart = text.substr(0, point);
    n.fraction = point == std::string::npos ? std::string() : text.substr(point + 1);

    if (static_cast<int>(n.fraction.size()) > decimals) {
        const bool roundUp = n.fraction[static_cast<size_t>(decimals)] >= '5';
        n.fraction.resize(static_cast<size_t>(decimals));
        if (roundUp) {
            std::string all = n.integerPart + n.fraction;
            incrementDigits(all);
            // Split from the right, because the carry may have lengthened the integer part: 9.99
            // with 1 decimal goes from "99" to "100", that is "10" and "0".
            n.integerPart = all.substr(0, all.size() - n.fraction.size());
            n.fraction = all.substr(all.size() - n.fraction.size());
        }
    }
    n.fraction.append(static_cast<size_t>(decimals) - n.fraction.size(), '0');
    // No "-0,00": a value that rounds to zero has no sign.
    if (n.integerPart.find_first_not_of('0') == std::string::npos &&
        n.fraction.find_first_not_of('0') == std::string::npos)
        n.negative = false;
    return n;
}

QString assemble(const SplitNumber& n, QChar decimalSeparator, QChar thousandSeparator, bool group)
{
    QString out;
    if (n.negative) out += QLatin1Char('-');
    const QString integer = QString::fromStdString(n.integerPart);
    for (int i = 0; i < integer.size(); ++i) {
        // A separator goes where the digits left are a multiple of three: in "1234567" before the
        // 2 and the 5.
        if (group && i > 0 && (integer.size() - i) % 3 == 0) out += thousandSeparator;
        out += integer.at(i);
    }
    if (!n.fraction.empty()) {
        out += decimalSeparator;
        out += QString::fromStdString(n.fraction);
    }
    return out;
}

bool hasNonZeroIntegerDigit(const std::string& number)
{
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
    // The leading zero lets empty text read as 0 and ",5" as 0.5.
    std::string number = "0";
    bool appended = false;
    bool separatorSeen = false;
    // Other characters are skipped, thousand separators included: "1.234,5" with a decimal comma
    // gathers "01234.5".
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
    // A minus counts only as the first character; without a digit or separator after it the result
    // stays plain 0, not -0.
    if (appended && text.startsWith(QLatin1Char('-'))) value = -value;
    return value;
}

}  // namespace zemor::lookup
