/*
 * Formats numbers by a mask such as "#,##0.00;(0.00)", whose optional second section is for
 * negative values. Parsing turns each section into digit placeholders and literals plus digit
 * counts. Formatting turns the value into decimal text, rounds it as digit strings, chooses a
 * section and renders it. Masks are written with point and comma, but the separators printed come
 * from FormatSettings. A malformed mask throws PictureError.
 */
#include "zemor/report/picture.h"

#include "zemor/numbers/decimal_digits.h"

#include <QLocale>

#include <cmath>

namespace zemor::report {

namespace {

// Quotes stay in the returned sections for parseSection to strip; here they only keep a quoted
// semicolon from splitting. Rejecting an unclosed quote lets parseSection rely on finding the
// closing one.
QStringList splitSections(const QString& text)
{
    QStringList sections{QString()};
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections.append(QString());
            continue;
        }
        sections.last().append(c);
    }
    if (!quote.isNull())
        throw PictureError(QStringLiteral("máscara \"%1\": aspas sem fechamento").arg(text).toStdString());
    return sections;
}

// "-12.5" -> negative, "12", "5"
void splitDecimalText(const QString& text, bool& negative, QString& intDigits, QString& fracDigits)
{
    QString t = text;
    negative = t.startsWith(u'-');
    if (negative) t.remove(0, 1);
    const qsizetype point = t.indexOf(u'.');
    intDigits = point < 0 ? t : t.left(point);
    fracDigits = point < 0 ? QString() : t.mid(point + 1);
}

bool allZero(const QString& digits)
{
    for (const QChar c : digits)
        if (c != u'0') return false;
    return true;
}

}  // namespace

Picture Picture::parse(const QString& text)
{
    const QStringList sections = splitSections(text);
    if (sections.size() > 2)
        throw PictureError(QStringLiteral("máscara \"%1\": mais de duas seções").arg(text).toStdString());
    Picture p;
    p.text_ = text;
    p.positive_ = parseSection(sections[0], text);
    // An empty second section, as in "0.00;", counts as none, so negatives get the positive
    // section and a minus.
    if (sections.size() == 2 && !sections[1].isEmpty()) {
        p.negative_ = parseSection(sections[1], text);
        p.hasNegative_ = true;
    }
    return p;
}

// For "#,##0.0#" this gives 4 integer placeholders, at least 1 integer digit, 2 places and at
// least 1 place. Placeholders right of the first integer 0 are required too, and so are those left
// of the last fraction 0.
Picture::Section Picture::parseSection(const QString& text, const QString& whole)
{
    Section s;
    bool fraction = false;
    auto addLiteral = [&](const QString& lit) {
        auto& part = fraction ? s.fractionPart : s.integerPart;
        if (!part.empty() && !part.back().digit)
            part.back().literal += lit;
        else
            part.push_back(Token{false, lit});
    };
    int firstRequiredInteger = -1;
    int lastRequiredFraction = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'0' || c == u'#') {
            if (fraction) {
                if (c == u'0') lastRequiredFraction = s.places;
                ++s.places;
                s.fractionPart.push_back(Token{true, {}});
            } else {
                if (c == u'0' && firstRequiredInteger < 0) firstRequiredInteger = s.integerPlaceholders;
                ++s.integerPlaceholders;
                s.integerPart.push_back(Token{true, {}});
            }
        } else if (c == u'.') {
            fraction = true;  // later points are ignored
        } else if (c == u',') {
            // Its position does not matter: grouping is by threes.
            s.thousands = true;
        } else if (c == u'\'' || c == u'"') {
            const qsizetype end = text.indexOf(c, i + 1);
            addLiteral(text.mid(i + 1, end - i - 1));
            i = end;
        } else {
            addLiteral(QString(c));
        }
    }
    if (s.integerPlaceholders + s.places == 0)
        throw PictureError(QStringLiteral("máscara \"%1\": seção \"%2\" sem dígitos").arg(whole, text).toStdString());
    s.minIntegerDigits = firstRequiredInteger < 0 ? 0 : s.integerPlaceholders - firstRequiredInteger;
    s.minPlaces = lastRequiredFraction + 1;
    return s;
}

// Under "#,##0.00", the digits 1234567 and 5 become 1,234,567.50 with comma and point as
// separators: three placeholders take 7, 6 and 5, and the fourth takes the rest.
QString Picture::render(const Section& s, const QString& intDigitsIn, const QString& fracDigitsIn,
                        const numbers::FormatSettings& formats)
{
    // Zero loses all its integer digits here, so "#.##" prints 0.5 as .5, while "0.##" pads it
    // back to 0.5.
    QString intDigits = intDigitsIn;
    while (!intDigits.isEmpty() && intDigits.front() == u'0') intDigits.remove(0, 1);
    while (intDigits.size() < s.minIntegerDigits) intDigits.prepend(u'0');
    QString frac = fracDigitsIn;
    while (frac.size() < s.places) frac.append(u'0');
    while (frac.size() > s.minPlaces && frac.endsWith(u'0')) frac.chop(1);

    // Integer part, right to left: each placeholder takes one digit, the
    // leftmost takes all that remain.
    QString out;
    qsizetype next = intDigits.size() - 1;
    int placed = 0;
    auto putDigit = [&]() {
        if (s.thousands && placed > 0 && placed % 3 == 0) out.prepend(formats.thousandSeparator);
        out.prepend(intDigits[next--]);
        ++placed;
    };
    // A mask like "R$ .00" has no slot for integer digits, so they go in first, right of the
    // literals: 12.5 prints as R$ 12.50.
    if (s.integerPlaceholders == 0) {
        while (next >= 0) putDigit();
    }
    int placeholder = 0;
    for (auto it = s.integerPart.rbegin(); it != s.integerPart.rend(); ++it) {
        if (!it->digit) {
            out.prepend(it->literal);
            continue;
        }
        ++placeholder;
        // With "00-00", 12345 prints as 123-45; no leading digit is dropped.
        if (placeholder == s.integerPlaceholders) {
            while (next >= 0) putDigit();
        } else if (next >= 0) {
            putDigit();
        }
    }
    if (!frac.isEmpty()) out += formats.decimalSeparator;
    int used = 0;
    // Literals print even when the digits before them were trimmed: 5 under "0.## kg" gives 5 kg,
    // with no separator.
    for (const auto& t : s.fractionPart) {
        if (!t.digit)
            out += t.literal;
        else if (used < frac.size())
            out += frac[used++];
    }
    return out;
}

QString Picture::formatDigits(bool negative, QString intDigits, QString fracDigits,
                              const numbers::FormatSettings& formats) const
{
    const Section& chosen = negative && hasNegative_ ? negative_ : positive_;
    // Rounds to the places of the section for the original sign, before testing for zero. Under
    // "0.00;(0)", -0.4 rounds to 0 and then prints as 0.00 from the positive section.
    numbers::roundHalfAwayFromZero(intDigits, fracDigits, chosen.places);
    if (allZero(intDigits) && allZero(fracDigits)) negative = false;  // -0,0004 under "0.000" prints 0,000
    if (!negative) return render(positive_, intDigits, fracDigits, formats);
    // A negative section supplies its own marks, as in (12.50) under "0.00;(0.00)"; otherwise the
    // minus goes before everything, as in -R$ 12.50.
    if (hasNegative_) return render(negative_, intDigits, fracDigits, formats);
    return u'-' + render(positive_, intDigits, fracDigits, formats);
}

QString Picture::format(const Decimal& value, const numbers::FormatSettings& formats) const
{
    bool negative;
    QString i, f;
    splitDecimalText(value.toString(), negative, i, f);
    return formatDigits(negative, i, f, formats);
}

QString Picture::format(double value, const numbers::FormatSettings& formats) const
{
    if (!std::isfinite(value)) return {};
    bool negative;
    QString i, f;
    // The shortest text that reads back as the same double keeps 1.005 as 1.005, though the binary
    // value lies slightly below, so rounding to two places sees a true half.
    splitDecimalText(QString::number(value, 'f', QLocale::FloatingPointShortest), negative, i, f);
    return formatDigits(negative, i, f, formats);
}

QString formatPicture(const QString& picture, double value, const numbers::FormatSettings& formats)
{
    return Picture::parse(picture).format(value, formats);
}

QString formatPicture(const QString& picture, const Decimal& value, const numbers::FormatSettings& formats)
{
    return Picture::parse(picture).format(value, formats);
}

namespace {
QString localisePlain(QString text, const numbers::FormatSettings& formats)
{
    text.replace(u'.', formats.decimalSeparator);
    return text;
}
}  // namespace

// Prints the shortest digits that read back as the same double, without exponent or grouping;
// infinities and NaN give an empty string, and negative zero loses its sign.
QString formatPlain(double value, const numbers::FormatSettings& formats)
{
    if (!std::isfinite(value)) return {};
    QString t = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (t == u"-0") t = QStringLiteral("0");
    return localisePlain(t, formats);
}

QString formatPlain(const Decimal& value, const numbers::FormatSettings& formats)
{
    return localisePlain(value.toString(), formats);
}

}  // namespace zemor::report
