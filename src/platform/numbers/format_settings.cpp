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
    // A locale without a currency of its own (C, POSIX) keeps the module's.
    const QString moeda = locale.currencySymbol(QLocale::CurrencySymbol);
    if (!moeda.isEmpty()) s.currencySymbol = moeda;
    return s;
}

QString FormatSettings::shortDateFormatFor(const QLocale& locale)
{
    QChar separator = u'/';
    bool quoted = false;
    for (const QChar c : locale.dateFormat(QLocale::ShortFormat)) {
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        // Blanks and direction marks stand beside a separator, never for one.
        if (!quoted && (c.isPunct() || c.isSymbol())) {
            separator = c;
            break;
        }
    }
    return QStringLiteral("dd") + separator + QStringLiteral("MM") + separator + QStringLiteral("yyyy");
}

FormatSettings FormatSettings::brazilian()
{
    return FormatSettings{};
}

}  // namespace zemor::numbers
