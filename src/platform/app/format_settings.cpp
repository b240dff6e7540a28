#include "zemor/app/format_settings.h"

#include <optional>

namespace zemor::app {

namespace {

std::optional<FormatSettings>& current()
{
    static std::optional<FormatSettings> settings;
    return settings;
}

}  // namespace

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

const FormatSettings& formatSettings()
{
    if (!current()) current() = FormatSettings::fromLocale(QLocale::system());
    return *current();
}

void setFormatSettings(const FormatSettings& settings)
{
    current() = settings;
}

}  // namespace zemor::app
