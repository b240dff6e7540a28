/*
 * Turns the "exportar" command line into one report request with two destinations and runs it. The
 * CSV folder is required and the workbook optional, and both are settled before the application
 * object exists, so a refused command line touches no database. What executaPedido returns becomes
 * the exit code of the program.
 */
#include "export_command.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

#include "host_database.h"
#include "comando_relatorio.h"
#include "opcoes_relatorio.h"

namespace zemor::host {

namespace {

// `caminho` is the folder itself or lies anywhere under it.
bool dentroDaPasta(const QString& caminho, const QString& pasta)
{
    // Absolute and cleaned, both paths compare as text whatever the working folder, a trailing
    // slash or a "..".
    const QString arquivo = QDir::cleanPath(QFileInfo(caminho).absoluteFilePath());
    const QString raiz = QDir::cleanPath(QFileInfo(pasta).absoluteFilePath());
    // The added slash keeps siblings apart: "/tmp/out2/a.xlsx" does not lie under "/tmp/out",
    // while "/tmp/out/a.xlsx" does.
    return arquivo == raiz || arquivo.startsWith(raiz + u'/');
}

int exporta(const OpcoesLidas& opcoes)
{
    desossa::PedidoRelatorio pedido = lePedido(opcoes);
    pedido.destinos.pastaCsv = opcoes.valor(QStringLiteral("saida"));
    if (pedido.destinos.pastaCsv.isEmpty()) throw EntradaRecusada(QStringLiteral("Informe a pasta dos arquivos com --saida."));
    pedido.destinos.planilha = leArquivoPlanilha(opcoes);
    if (!pedido.destinos.planilha.isEmpty() && dentroDaPasta(pedido.destinos.planilha, pedido.destinos.pastaCsv))
        throw EntradaRecusada(QStringLiteral("A pasta de trabalho (--xlsx) não pode ficar na pasta de saída (--saida): "
                                             "a pasta é substituída inteira a cada exportação."));

    // The default database lies beside the executable: the path needs an application.
    static int argc = 1;
    // Static because QCoreApplication keeps references to argc and argv for its whole life; an
    // array because argv holds non-const char pointers.
    static char name[] = "zemor-host";
    static char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    return executaPedido(opcoes, pedido);
}

}  // namespace

Command exportCommand()
{
    return {QStringLiteral("exportar"), QStringLiteral("dados do relatório em CSV"),
            QStringLiteral("exportar --data-inicial AAAA-MM-DD --saida PASTA [opções]"),
            opcoesDoRelatorio(
                {"saida", "pasta",
                 "pasta dos arquivos CSV (criada quando não existe; a de uma exportação anterior é substituída)"}),
            &exporta};
}

}  // namespace zemor::host
