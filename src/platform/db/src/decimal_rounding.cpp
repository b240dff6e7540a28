#include "decimal_rounding.h"

#include <charconv>
#include <cmath>

#include "zemor/numbers/decimal_digits.h"

namespace zemor::db {

namespace {

// |value| rounded to `places`, as whole and fraction digits; false when the
// value is too large to have decimals worth rounding.
bool roundedMagnitude(double value, int places, QString& whole, QString& fraction)
{
    char buffer[512];
    // 30 decimals carry the exact binary value far past the snap position.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, 30);
    if (written.ec != std::errc()) return false;
    const QString exact = QString::fromLatin1(buffer, int(written.ptr - buffer));
    const auto dot = exact.indexOf(u'.');
    whole = exact.left(dot);
    fraction = exact.mid(dot + 1);
    if (places < kSnapPlaces) numbers::roundHalfAwayFromZero(whole, fraction, kSnapPlaces);
    numbers::roundHalfAwayFromZero(whole, fraction, places);
    return true;
}

}  // namespace

double roundDecimal(double value, int places)
{
    QString whole, fraction;
    if (!std::isfinite(value) || value == 0.0 || !roundedMagnitude(value, places, whole, fraction)) return value;
    const QByteArray text = (whole + u'.' + fraction).toLatin1();
    double magnitude = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), magnitude);
    return value < 0 ? -magnitude : magnitude;
}

QString pictureText999_9(double value)
{
    QString whole, fraction;
    if (!roundedMagnitude(value, 1, whole, fraction)) return QString::number(value, 'f', 1);
    const bool negative = value < 0 && (whole != u"0" || fraction != u"0");
    const QString body = (negative ? u'-' : u' ') + (whole == u"0" ? QString() : whole) + u'.' + fraction;
    return body.rightJustified(6, u' ');
}

}  // namespace zemor::db
