#include "export_command.h"

#include <QCoreApplication>

#include "host_database.h"
#include "host_error.h"
#include "zemor/host/exportacao.h"

namespace zemor::host {

Command exportCommand()
{
    return {QStringLiteral("exportar"), QStringLiteral("dados do relatório em CSV"), [](const QStringList& arguments) {
                // The default database lies beside the executable: the path needs an application.
                static int argc = 1;
                static char name[] = "zemor-host";
                static char* argv[] = {name, nullptr};
                QCoreApplication application(argc, argv);
                return step(QStringLiteral("exportar"),
                            [&] { return host::executaExportacao(arguments, defaultDatabaseUrl()); });
            }};
}

}  // namespace zemor::host
