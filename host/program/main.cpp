// zemor-host: the stand-in for the host ERP.
#include <QString>
#include <QStringList>

#include <cstdio>
#include <exception>

#include "command.h"

using zemor::host::Command;
using zemor::host::commands;

namespace {

void usage()
{
    std::fprintf(stderr, "uso: zemor-host [comando] [opções]  (comando padrão: %s)\n",
                 qPrintable(commands().front().name));
    for (const Command& c : commands()) std::fprintf(stderr, "  %-10s %s\n", qPrintable(c.name), qPrintable(c.summary));
    std::fprintf(stderr, "  <comando> --help  mostra as opções do comando\n");
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

    if (!arguments.isEmpty() && (arguments.front() == QStringLiteral("help"))) {
        usage();
        return 0;
    }

    const Command* chosen = &commands().front();
    if (!arguments.isEmpty() && !arguments.front().startsWith(u'-')) {
        chosen = nullptr;
        for (const Command& c : commands())
            if (c.name == arguments.front()) chosen = &c;
        if (chosen == nullptr) {
            std::fprintf(stderr, "zemor-host: comando desconhecido: %s (\"zemor-host help\" lista os comandos)\n",
                         qPrintable(arguments.front()));
            return 2;
        }
        arguments.removeFirst();
    }

    try {
        return chosen->run(arguments);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zemor-host: %s\n", qPrintable(QString::fromUtf8(e.what()).simplified()));
        return 1;
    }
}
