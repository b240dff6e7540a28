#include "zemor/numbers/format_settings.h"

namespace zemor::numbers {

FormatSettings FormatSettings::fromLocale(const QLocale& locale)
{
    FormatSettings s;
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    // Some locales use multi-character separators; the module works with one.
    if (decimal.size() == 1) s.decimalSeparator = decimal.front();
    if (group.size() == 1) s.thousandSeparator = group.front();
    if (s.thousandSeparator == s.decimalSeparator)
        s.thousandSeparator = s.decimalSeparator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    return s;
}

FormatSettings FormatSettings::brazilian()
{
    return FormatSettings{};
}

}  // namespace zemor::numbers
