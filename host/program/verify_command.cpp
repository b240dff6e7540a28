/*
 * Runs the report request with its analysis section switched on, prints the findings as a text
 * table and turns them into an exit code. The options become a request in lePedido, executaNoBanco
 * brings back the result, and one finding of severity "erro" is enough for code 3.
 */
#include "verify_command.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

#include "comando_relatorio.h"
#include "opcoes_relatorio.h"

namespace zemor::host {

namespace {

// Exit code of a run whose checks found an error: the figures are not to be
// trusted. Above the codes every command uses (2 refused input, 1 failure).
constexpr int comErro = 3;

// Pads but never cuts: text longer than the width comes back whole. Widths count UTF-16 units, not
// bytes, so accented letters do not shift the columns.
QString coluna(const QString& texto, qsizetype largura)
{
    return texto.leftJustified(largura, u' ');
}

// One finding a line, the columns padded to their widest value; the text last.
void imprimeTabela(const std::vector<desossa::VerificacaoRelatorio>& verificacoes)
{
    if (verificacoes.empty()) {
        std::fprintf(stdout, "%s\n", qPrintable(QStringLiteral("Nenhuma verificação encontrou o que olhar.")));
        return;
    }
    const QStringList titulos{QStringLiteral("SEVERIDADE"), QStringLiteral("VERIFICAÇÃO"), QStringLiteral("ONDE"),
                              QStringLiteral("ORDENS"), QStringLiteral("O QUE OLHAR")};
    std::vector<QStringList> linhas;
    // A family code of 0 means the finding has no family to show, so only the operation is
    // printed; family 12 with operation 30 reads "12/30".
    for (const auto& v : verificacoes)
        linhas.push_back({v.severidade, v.codigo,
                          v.codigoFamilia == 0 ? v.operacao
                                               : QStringLiteral("%1/%2").arg(v.codigoFamilia).arg(v.operacao),
                          v.ordens, v.texto});
    // Widths start from the headings, so no column is narrower than its title. The last column is
    // not measured, since nothing is printed after it.
    std::vector<qsizetype> larguras;
    for (const QString& t : titulos) larguras.push_back(t.size());
    for (const QStringList& l : linhas)
        for (int c = 0; c + 1 < l.size(); ++c) larguras[c] = std::max(larguras[c], l[c].size());
    auto imprime = [&](const QStringList& l) {
        QString texto;
        for (int c = 0; c + 1 < l.size(); ++c) texto += coluna(l[c], larguras[c]) + QStringLiteral("  ");
        std::fprintf(stdout, "%s\n", qPrintable(texto + l.back()));
    };
    imprime(titulos);
    for (const QStringList& l : linhas) imprime(l);
}

int verifica(const OpcoesLidas& opcoes)
{
    desossa::PedidoRelatorio pedido = lePedido(opcoes);
    // Set whatever the options say, because the findings printed below come from this request's
    // result.
    pedido.secoes.analise = true;
    // Static because QCoreApplication keeps references to argc and argv.
    static int argc = 1;
    static char name[] = "zemor-host";
    static char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    const desossa::ResultadoRelatorio resultado = executaNoBanco(opcoes, pedido);
    imprimeTabela(resultado.verificacoes);
    const bool erro = std::any_of(resultado.verificacoes.begin(), resultado.verificacoes.end(),
                                  [](const auto& v) { return v.severidade == QLatin1String("erro"); });
    return erro ? comErro : 0;
}

}  // namespace

Command verifyCommand()
{
    return {QStringLiteral("verificar"), QStringLiteral("as verificações da execução (código 3 quando há erro)"),
            QStringLiteral("verificar --data-inicial AAAA-MM-DD [opções]"), opcoesDosFiltros(), &verifica};
}

}  // namespace zemor::host
