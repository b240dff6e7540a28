/*
 * Runs the PDF report from the command line: it turns the parsed options into a request, checks
 * the output paths, starts an off-screen Qt application and returns the result of executaPedido as
 * the exit code. The Command built at the end ties the name, help texts and option list to that
 * function.
 */
#include "report_command.h"

#include <QFileInfo>
#include <QGuiApplication>

#include "host_database.h"
#include "comando_relatorio.h"
#include "opcoes_relatorio.h"

namespace zemor::host {

namespace {

int gravaRelatorio(const OpcoesLidas& opcoes)
{
    desossa::PedidoRelatorio pedido = lePedido(opcoes);
    pedido.destinos.pdf = opcoes.valor(QStringLiteral("pdf"));
    if (pedido.destinos.pdf.isEmpty()) throw EntradaRecusada(QStringLiteral("Informe o arquivo PDF com --pdf."));
    pedido.destinos.planilha = leArquivoPlanilha(opcoes);
    // Compared as absolute paths, so a relative name and the full path of the same file count as
    // equal; symbolic links are not resolved.
    if (!pedido.destinos.planilha.isEmpty() &&
        QFileInfo(pedido.destinos.planilha).absoluteFilePath() == QFileInfo(pedido.destinos.pdf).absoluteFilePath())
        throw EntradaRecusada(
            QStringLiteral("A pasta de trabalho (--xlsx) e o relatório (--pdf) devem ser arquivos diferentes."));

    // Pages are laid out with real fonts, which need a GUI application,
    // but never a display: a PDF is drawn off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QGuiApplication keeps references to argc and argv for as long as it exists.
    static int argc = 1;
    static char name[] = "zemor-host";
    static char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    return executaPedido(opcoes, pedido);
}

}  // namespace

Command reportCommand()
{
    return {QStringLiteral("relatorio"), QStringLiteral("o relatório em PDF"),
            QStringLiteral("relatorio --data-inicial AAAA-MM-DD --pdf ARQUIVO [opções]"),
            opcoesDoRelatorio({"pdf", "arquivo", "arquivo PDF do relatório"}),
            &gravaRelatorio};
}

}  // namespace zemor::host
