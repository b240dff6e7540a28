#include "export_command.h"

#include <QCoreApplication>

#include "host_database.h"
#include "zemor/host_export/exportacao.h"

namespace zemor::host_program {

Command exportCommand()
{
    return {QStringLiteral("export"), QStringLiteral("dados do relatório em CSV"), [](const QStringList& arguments) {
                // The default database lies beside the executable: the path needs an application.
                static int argc = 1;
                static char name[] = "zemor-host";
                static char* argv[] = {name, nullptr};
                QCoreApplication application(argc, argv);
                return host_export::executaExportacao(arguments, defaultDatabaseUrl());
            }};
}

}  // namespace zemor::host_program
