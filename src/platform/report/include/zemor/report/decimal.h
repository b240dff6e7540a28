#pragma once

#include <QString>
#include <QVariant>

#include <compare>

namespace zemor::report {

// An exact decimal with twelve fixed places. Report sums accumulate in it so
// that three-decimal weights add up without binary drift; a double enters
// through its shortest decimal text (2.675 stays 2.675). Values and sums stay
// within ±10^26; a sum beyond throws std::range_error.
class Decimal {
public:
    static constexpr int Places = 12;

    constexpr Decimal() = default;

    static Decimal fromDouble(double value);  // throws std::range_error for NaN, inf or overflow
    // "-1234.5"; throws std::invalid_argument for text that is no number or
    // lies outside ±10^26.
    static Decimal fromString(const QString& text);
    // Numbers and numeric text; null and empty give zero. Throws for other text.
    static Decimal fromVariant(const QVariant& value);

    double toDouble() const;
    // Plain text with '.' as decimal point and no trailing zeros ("2.675", "0", "-12").
    QString toString() const;
    bool isZero() const { return units_ == 0; }
    bool isNegative() const { return units_ < 0; }

    Decimal& operator+=(const Decimal& other);
    Decimal& operator-=(const Decimal& other);
    friend Decimal operator+(Decimal a, const Decimal& b) { return a += b; }
    friend Decimal operator-(Decimal a, const Decimal& b) { return a -= b; }
    Decimal operator-() const;
    // Products and quotients are exact to the twelfth place, rounded there a
    // half away from zero (money: kilograms times a price, a value per kilogram).
    // Both throw std::range_error beyond ±10^26; a zero divisor throws
    // std::domain_error.
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    Decimal dividedBy(const Decimal& divisor) const;
    // Rounded to `places` (0..12), a half away from zero.
    Decimal rounded(int places) const;
    friend bool operator==(const Decimal&, const Decimal&) = default;
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) { return a.units_ <=> b.units_; }

private:
    __int128 units_ = 0;  // value × 10^Places
};

}  // namespace zemor::report
