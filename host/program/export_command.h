#pragma once

#include "command.h"

namespace zemor::host {

// "export": a report's data side written as CSV files, without the module's
// forms (batch use, checking the figures).
Command exportCommand();

}  // namespace zemor::host
