/*
 * Maps the font families a layout names to the ones really drawn and builds the QFont for a
 * FontSpec. Names match whole, without regard to case; other families pass through unchanged.
 */
#include "zemor/report/fonts.h"

namespace zemor::report {

QString resolveFamily(const QString& family)
{
    if (family.compare(u"Arial", Qt::CaseInsensitive) == 0 || family.compare(u"Helvetica", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (family.compare(u"Times New Roman", Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Serif");
    if (family.compare(u"Courier New", Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Mono");
    if (family.compare(u"MS Sans Serif", Qt::CaseInsensitive) == 0) return QStringLiteral("Sans Serif");
    return family;
}

QFont makeFont(const FontSpec& fontSpec)
{
    QFont font(resolveFamily(fontSpec.family));
    // Tested on the layout's own name, since the font already carries the substitute. The hint
    // steers Qt to a sans-serif face when the family has no match.
    if (fontSpec.family.compare(u"MS Sans Serif", Qt::CaseInsensitive) == 0) font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(fontSpec.points);
    font.setBold(fontSpec.bold);
    font.setItalic(fontSpec.italic);
    font.setKerning(false);  // the fill measures without kerning; drawing must match
    return font;
}

}  // namespace zemor::report
