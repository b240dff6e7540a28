#pragma once

#include "zemor/numbers/format_settings.h"

namespace zemor::app {

using numbers::FormatSettings;

// The module's number and date formats. They start from the user's locale
// and can be pinned (tests pin Brazilian Portuguese).
const FormatSettings& formatSettings();
void setFormatSettings(const FormatSettings& settings);

}  // namespace zemor::app
