#pragma once

#include "command.h"

namespace zemor::host {

// "relatorio": the deboning-yield report of the filters as a PDF file.
Command reportCommand();

}  // namespace zemor::host
