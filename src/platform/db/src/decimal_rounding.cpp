#include "decimal_rounding.h"

#include <charconv>
#include <cmath>
#include <string>

namespace zemor::db {

namespace {

// Unsigned decimal text "int.frac" rounded half away from zero to `places`.
std::string roundText(const std::string& text, int places)
{
    const auto dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    if (fraction.size() < std::size_t(places) + 1) fraction.resize(std::size_t(places) + 1, '0');
    const bool up = fraction[std::size_t(places)] >= '5';
    std::string digits = whole + fraction.substr(0, std::size_t(places));
    if (up) {
        auto i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    const auto wholeDigits = digits.size() - std::size_t(places);
    return places == 0 ? digits : digits.substr(0, wholeDigits) + '.' + digits.substr(wholeDigits);
}

// |value| rounded to `places`, as text; empty when the value is too large to
// have decimals worth rounding.
std::string roundedMagnitude(double value, int places)
{
    char buffer[512];
    // 30 decimals carry the exact binary value far past the snap position.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, 30);
    if (written.ec != std::errc()) return {};
    const std::string exact(buffer, written.ptr);
    return roundText(places < kSnapPlaces ? roundText(exact, kSnapPlaces) : exact, places);
}

}  // namespace

double roundDecimal(double value, int places)
{
    if (!std::isfinite(value) || value == 0.0) return value;
    const std::string text = roundedMagnitude(value, places);
    if (text.empty()) return value;
    double magnitude = 0;
    std::from_chars(text.data(), text.data() + text.size(), magnitude);
    return value < 0 ? -magnitude : magnitude;
}

QString pictureText999_9(double value)
{
    std::string text = roundedMagnitude(value, 1);
    if (text.empty()) return QString::number(value, 'f', 1);
    const auto dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    const bool negative = value < 0 && text.find_first_not_of("0.") != std::string::npos;
    const std::string body = (negative ? "-" : " ") + (whole == "0" ? std::string() : whole) + text.substr(dot);
    return QString::fromLatin1(body.c_str()).rightJustified(6, QLatin1Char(' '));
}

}  // namespace zemor::db
