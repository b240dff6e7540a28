// zemor-host: the stand-in for the host ERP.
#include <QString>
#include <QStringList>

#include <cstdio>
#include <exception>

#include "command.h"
#include "silencio_toolkit.h"
#include "zemor/desossa/execucao/pedido_relatorio.h"

using zemor::host::Command;
using zemor::host::commands;

namespace {

// The first entry of commands() is the default command, here and in main, so reordering that list
// changes what a bare "zemor-host" does.
void usage()
{
    std::fprintf(stdout, "uso: zemor-host [comando] [opções]  (comando padrão: %s)\n",
                 qPrintable(commands().front().name));
    for (const Command& c : commands()) std::fprintf(stdout, "  %-10s %s\n", qPrintable(c.name), qPrintable(c.summary));
    std::fprintf(stdout, "  <comando> --help  mostra as opções do comando\n");
}

// Every command's one voice: "zemor-host: <comando>: <motivo>" on one line.
int falha(const Command& comando, const char* motivo, int codigo)
{
    // simplified() folds line breaks in the reason into single spaces, which keeps the message on
    // one line.
    std::fprintf(stderr, "zemor-host: %s: %s\n", qPrintable(comando.name),
                 qPrintable(QString::fromUtf8(motivo).simplified()));
    return codigo;
}

}  // namespace

int main(int argc, char** argv)
{
    zemor::host::silenciaAvisosDoToolkit();
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

    // Only the bare word lists the commands. "zemor-host --help" starts with a dash, so it goes to
    // the default command and prints that command's options.
    if (!arguments.isEmpty() && (arguments.front() == QStringLiteral("help"))) {
        usage();
        return 0;
    }

    // The pointer is used until the end of main, so commands() has to hand out a list that
    // outlives the call.
    const Command* chosen = &commands().front();
    // "zemor-host --idioma 2" keeps both arguments for the default command; "zemor-host exportar
    // --saida x" picks "exportar" and drops that word before the options are read.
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

    // The handlers run from the particular to the general: EntradaRecusada is itself a
    // std::exception, and would end with 1 instead of 2 if the last handler came first.
    try {
        const zemor::host::OpcoesLidas opcoes = zemor::host::leOpcoes(arguments, chosen->opcoes);
        if (opcoes.ajuda) {
            std::fputs(qPrintable(zemor::host::textoAjuda(chosen->uso, chosen->opcoes)), stdout);
            return 0;
        }
        return chosen->run(opcoes);
    } catch (const zemor::host::EntradaRecusada& e) {
        return falha(*chosen, e.what(), 2);
    } catch (const zemor::desossa::ErroFiltro& e) {
        return falha(*chosen, e.what(), 2);
    } catch (const std::exception& e) {
        return falha(*chosen, e.what(), 1);
    }
}
