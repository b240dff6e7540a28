#pragma once

#include "command.h"

namespace zemor::host {

// "open": opens the database, writes the session rows, loads the module and
// opens the report through the three exports, in the contract's order.
Command openCommand();

}  // namespace zemor::host
