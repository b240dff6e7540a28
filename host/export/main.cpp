// Stand-alone entry of the export sub-command, for as long as the host
// program does not carry it.
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <exception>

#include "zemor/host_export/exportacao.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList argumentos = app.arguments();
    argumentos.removeFirst();
    try {
        return zemor::host_export::executaExportacao(argumentos);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "export: %s\n", e.what());
        return 1;
    }
}
