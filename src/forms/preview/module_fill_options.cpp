/*
 * Takes the application's format settings and adds a print stamp: their short date followed by "
 * hh:mm".
 */
#include "zemor/forms/module_fill_options.h"

#include "zemor/app/format_settings.h"

namespace zemor::forms {

report::FillOptions moduleFillOptions()
{
    report::FillOptions options;
    options.formats = app::formatSettings();
    options.printDateTimeFormat = options.formats.shortDateFormat + QStringLiteral(" hh:mm");
    return options;
}

}  // namespace zemor::forms
