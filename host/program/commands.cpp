#include "command.h"

#include "detalhar_command.h"
#include "export_command.h"
#include "open_command.h"
#include "report_command.h"
#include "verify_command.h"

namespace zemor::host {

const std::vector<Command>& commands()
{
    // One line per sub-command; the first runs when none is named.
    static const std::vector<Command> all = {
        openCommand(),
        exportCommand(),
        reportCommand(),
        detalharCommand(),
        verifyCommand(),
    };
    return all;
}

}  // namespace zemor::host
