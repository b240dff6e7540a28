/*
 * Holds one process-wide set of formats, filled from the system locale on the first read unless a
 * set was stored before.
 */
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
