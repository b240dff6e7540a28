#include "zemor/forms/module_fill_options.h"

#include "zemor/app/format_settings.h"

namespace zemor::forms {

report::FillOptions moduleFillOptions()
{
    const app::FormatSettings& formats = app::formatSettings();
    report::FillOptions options;
    options.locale.decimalPoint = formats.decimalSeparator;
    options.locale.groupSeparator = formats.thousandSeparator;
    options.locale.shortDateFormat = formats.shortDateFormat;
    options.printDateTimeFormat = formats.shortDateFormat + QStringLiteral(" hh:mm");
    return options;
}

}  // namespace zemor::forms
