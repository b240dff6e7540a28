#pragma once

#include "command.h"

namespace zemor::host {

// "verificar": the run's checks as a table on standard output; exit code 3
// when any check of severity "erro" fired, 0 when none.
Command verifyCommand();

}  // namespace zemor::host
