/*
 * Does exact decimal arithmetic on a 128-bit integer that counts the smallest decimal place, so
 * one whole is Unit of them. Values enter through fromString, directly or by way of fromDouble, or
 * as integers through fromVariant. Sums, products and quotients check their result against Limit
 * and throw std::range_error beyond it. Products and quotients share multiplyDivide, which rounds
 * once, a half away from zero.
 */
#include "zemor/report/decimal.h"

#include "zemor/numbers/decimal_digits.h"

#include <QLocale>

#include <cmath>
#include <stdexcept>

namespace zemor::report {

namespace {

// The result must fit a signed 128-bit integer, which holds powers of ten up to 10^38.
constexpr __int128 pow10(int n)
{
    __int128 r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

constexpr __int128 Unit = pow10(Decimal::Places);
// Keeps additions of values up to this size away from overflow.
constexpr __int128 Limit = pow10(26) * Unit;

}  // namespace

Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value)) throw std::range_error("Decimal: valor não finito");
    if (std::fabs(value) >= 1e26) throw std::range_error("Decimal: valor fora da faixa");
    // The shortest text that reads back as the same double turns 0.1 into exactly 0.1, without the
    // tail of its binary form.
    return fromString(QString::number(value, 'f', QLocale::FloatingPointShortest));
}

Decimal Decimal::fromString(const QString& text)
{
    // Accepts a sign, digits and one point, but no exponent or thousands separator. ".5" and "5."
    // are valid; a lone "." throws.
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    QString integerDigits;
    QString fractionDigits;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (!c.isDigit()) throw std::invalid_argument("Decimal: texto não numérico: " + text.toStdString());
        (point ? fractionDigits : integerDigits) += QChar(u'0' + c.digitValue());
    }
    if (integerDigits.isEmpty() && fractionDigits.isEmpty())
        throw std::invalid_argument("Decimal: texto não numérico: " + text.toStdString());
    // Rounded before the range test below, since a carry may lengthen the integer digits.
    numbers::roundHalfAwayFromZero(integerDigits, fractionDigits, Places);
    // Padded to full length so that the fraction reads directly as a count of the smallest place:
    // "5" must count as five tenths.
    fractionDigits += QString(Places - fractionDigits.size(), u'0');
    __int128 whole = 0;
    for (const QChar c : integerDigits) {
        whole = whole * 10 + c.digitValue();
        // Tested after each digit, so a very long text throws before whole can overflow.
        if (whole >= pow10(26)) throw std::invalid_argument("Decimal: valor fora da faixa: " + text.toStdString());
    }
    __int128 frac = 0;
    for (const QChar c : fractionDigits) frac = frac * 10 + c.digitValue();
    Decimal r;
    r.units_ = whole * Unit + frac;
    if (negative) r.units_ = -r.units_;
    return r;
}

Decimal Decimal::fromVariant(const QVariant& value)
{
    // A null from the database counts as zero rather than as an error.
    if (value.isNull() || !value.isValid()) return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::Long: {
        Decimal r;
        // Scaled as an integer, because a double would lose digits beyond 2^53.
        r.units_ = static_cast<__int128>(value.toLongLong()) * Unit;
        return r;
    }
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong: {
        Decimal r;
        r.units_ = static_cast<__int128>(value.toULongLong()) * Unit;
        return r;
    }
    case QMetaType::Bool: return value.toBool() ? fromString(QStringLiteral("1")) : Decimal{};
    case QMetaType::Double:
    case QMetaType::Float: return fromDouble(value.toDouble());
    case QMetaType::QString: {
        const QString s = value.toString().trimmed();
        // Blank text is zero here, although fromString itself rejects it.
        return s.isEmpty() ? Decimal{} : fromString(s);
    }
    default: throw std::invalid_argument("Decimal: valor não numérico");
    }
}

double Decimal::toDouble() const
{
    // Through the text, so that the nearest double of the decimal is chosen.
    return toString().toDouble();
}

QString Decimal::toString() const
{
    __int128 u = units_ < 0 ? -units_ : units_;
    __int128 whole = u / Unit;
    __int128 frac = u % Unit;
    QString w;
    // Runs at least once, so a value below one still gets its leading "0", as in "0.05".
    do {
        w.prepend(QChar(u'0' + static_cast<int>(whole % 10)));
        whole /= 10;
    } while (whole > 0);
    QString f;
    for (int i = 0; i < Places; ++i) {
        f.prepend(QChar(u'0' + static_cast<int>(frac % 10)));
        frac /= 10;
    }
    while (!f.isEmpty() && f.endsWith(u'0')) f.chop(1);
    QString r = units_ < 0 ? QStringLiteral("-") + w : w;
    if (!f.isEmpty()) r += u'.' + f;
    return r;
}

Decimal& Decimal::operator+=(const Decimal& other)
{
    // Checked before adding: both terms lie within ±Limit, so the difference
    // below cannot overflow, while the sum of two large terms could.
    if (other.units_ > 0 ? units_ >= Limit - other.units_ : units_ <= -Limit - other.units_)
        throw std::range_error("Decimal: soma fora da faixa");
    // Reached only when the sum lies strictly within the limits; a refused sum leaves this value
    // unchanged.
    units_ += other.units_;
    return *this;
}

Decimal& Decimal::operator-=(const Decimal& other)
{
    // Goes through the addition to share its range check.
    return *this += -other;
}

namespace {

__int128 magnitude(__int128 v)
{
    return v < 0 ? -v : v;
}

// n / d rounded a half away from zero; d > 0.
__int128 divideRounded(__int128 n, __int128 d)
{
    // Works on magnitudes, so both signs round alike: -7 / 2 has quotient 3 and remainder 1, which
    // makes -4, while 7 / 3 stays 2.
    const __int128 q = magnitude(n) / d;
    const __int128 r = magnitude(n) % d;
    const __int128 m = r * 2 >= d ? q + 1 : q;
    return n < 0 ? -m : m;
}

// a × b / c rounded, c > 0: b is split by c so that the partial products stay
// small for the values money takes (up to about 10^14); beyond, range_error.
__int128 multiplyDivide(__int128 a, __int128 b, __int128 c)
{
    // The product a * bq is exact, so only the remainder's share is rounded. For 15 × 23 / 10, bq
    // is 2 and br is 3: 30 plus 4.5 rounded to 5 gives 35.
    const __int128 bq = b / c;
    const __int128 br = b % c;
    const __int128 maximum = (~static_cast<unsigned __int128>(0) >> 1);
    // Dividing the maximum tests for overflow without performing the multiplication that would
    // overflow.
    if (bq != 0 && magnitude(a) > maximum / magnitude(bq)) throw std::range_error("Decimal: produto fora da faixa");
    const __int128 whole = a * bq;
    if (br != 0 && magnitude(a) > maximum / magnitude(br)) throw std::range_error("Decimal: produto fora da faixa");
    return whole + divideRounded(a * br, c);
}

}  // namespace

Decimal operator*(const Decimal& a, const Decimal& b)
{
    Decimal r;
    // Both factors carry Unit, so one of them is divided out again.
    r.units_ = multiplyDivide(a.units_, b.units_, Unit);
    // Keeps the bound that operator+= relies on for its own check.
    if (magnitude(r.units_) >= Limit) throw std::range_error("Decimal: produto fora da faixa");
    return r;
}

Decimal Decimal::dividedBy(const Decimal& divisor) const
{
    if (divisor.units_ == 0) throw std::domain_error("Decimal: divisão por zero");
    Decimal r;
    // multiplyDivide needs a positive divisor, so the sign is put back afterwards; the symmetric
    // rounding makes the order harmless.
    const __int128 d = magnitude(divisor.units_);
    r.units_ = multiplyDivide(units_, Unit, d);
    if (divisor.units_ < 0) r.units_ = -r.units_;
    if (magnitude(r.units_) >= Limit) throw std::range_error("Decimal: quociente fora da faixa");
    return r;
}

Decimal Decimal::rounded(int places) const
{
    if (places < 0 || places > Places) throw std::invalid_argument("Decimal: casas fora de 0..12");
    // The number of smallest places in one unit of the last kept digit. To two places, 1.005 is
    // 100.5 steps, rounds to 101 and gives 1.01; -1.005 gives -1.01.
    const __int128 step = pow10(Places - places);
    Decimal r;
    r.units_ = divideRounded(units_, step) * step;
    return r;
}

Decimal Decimal::operator-() const
{
    Decimal r;
    r.units_ = -units_;
    return r;
}

}  // namespace zemor::report
