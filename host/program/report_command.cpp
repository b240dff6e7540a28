#include "report_command.h"

#include <QGuiApplication>

#include "host_database.h"
#include "zemor/host/relatorio_pdf.h"

namespace zemor::host {

Command reportCommand()
{
    return {QStringLiteral("relatorio"), QStringLiteral("o relatório em PDF"), [](const QStringList& arguments) {
                // Pages are laid out with real fonts, which need a GUI application,
                // but never a display: a PDF is drawn off screen.
                if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
                static int argc = 1;
                static char name[] = "zemor-host";
                static char* argv[] = {name, nullptr};
                QGuiApplication application(argc, argv);
                return host::executaRelatorio(arguments, defaultDatabaseUrl());
            }};
}

}  // namespace zemor::host
