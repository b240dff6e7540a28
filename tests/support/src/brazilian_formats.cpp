/*
 * Sets the application-wide format settings to the Brazilian preset, which the widget binary's
 * main does before its tests.
 */
#include "test_environment.h"

#include "zemor/app/format_settings.h"

namespace zemor::test {

void pinBrazilianFormats()
{
    app::setFormatSettings(app::FormatSettings::brazilian());
}

}  // namespace zemor::test
