/*
 * Builds the separators and date pattern reports print with: the fixed Brazilian set (1.234,56) or
 * a QLocale's.
 */
#include "zemor/report/format_locale.h"

namespace zemor::report {

FormatLocale FormatLocale::brazilian()
{
    return FormatLocale{u',', u'.', QStringLiteral("dd/MM/yyyy")};
}

FormatLocale FormatLocale::fromLocale(const QLocale& locale)
{
    FormatLocale f;
    const QString dp = locale.decimalPoint();
    const QString gs = locale.groupSeparator();
    // QLocale gives strings, so the first character is kept; an empty one takes the default.
    f.decimalPoint = dp.isEmpty() ? QChar(u'.') : dp.front();
    f.groupSeparator = gs.isEmpty() ? QChar(u',') : gs.front();
    f.shortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    return f;
}

}  // namespace zemor::report
