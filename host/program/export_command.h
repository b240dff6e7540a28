#pragma once

#include "command.h"

namespace zemor::host {

// "exportar": the report's data sets written as CSV files, without the module's
// forms (batch use, checking the figures).
Command exportCommand();

}  // namespace zemor::host
