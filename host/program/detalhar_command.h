#pragma once

#include "command.h"

namespace zemor::host {

// "detalhar": the production orders, lots or weighings behind one figure of
// the report, as CSV on standard output or as a workbook with a sheet per level.
Command detalharCommand();

}  // namespace zemor::host
