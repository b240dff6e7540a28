/*
 * Defines the options shared by the commands that run the report and turns them into a
 * PedidoRelatorio. The two list builders draw on the same filter table, so a filter added there
 * appears in both and lePedido has to read it. Malformed input is refused with EntradaRecusada,
 * which main turns into exit code 2. The request comes back without destinations, which the
 * calling command fills in.
 */
#include "opcoes_relatorio.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <optional>

#include "opcoes_evolucao.h"

namespace zemor::host {

namespace {

using desossa::FiltrosRelatorio;

// An entry with nullptr as its value is a switch. None is marked repeatable, so giving a filter
// twice is refused by leOpcoes.
const Opcao filtros[] = {
    {"empresa", "codigo", "empresa (padrão: a empresa atual do banco)"},
    {"data-inicial", "AAAA-MM-DD", "primeiro dia da programação"},
    {"data-final", "AAAA-MM-DD", "último dia da programação (padrão: a data inicial)"},
    {"linha", "id", "linha de produção (0: todas)"},
    {"familia", "codigo", "família (0: todas)"},
    {"lote", "numero", "lote (0: todos)"},
    {"op-mae", "id", "ordem de produção mãe (0: todas)"},
    {"ordens", "lista",
     "ordens de produção separadas por vírgula, ou @ARQUIVO com uma por linha (@-: a entrada padrão); "
     "omitida: todas as dos filtros"},
    {"quebra-linha-abate", nullptr, "quebra a matéria-prima por linha de abate"},
    {"quebra-contrato", nullptr, "produtos por contrato de venda de exportação"},
    {"ordenar", "codigo|alfabetica", "ordem dos produtos (padrão: codigo)"},
};

// The output valued in money (src/desossa/valores).
const Opcao valores[] = {
    {"com-valores", nullptr, "valora os desvios: páginas \"Maiores desvios em valor\" e o conjunto valores"},
    {"precos", "arquivo",
     "preços em CSV (código; preço por kg; vigência opcional) sobre os do cadastro; implica --com-valores"},
};

// --com-valores, --precos: none when neither is given. A price file that
// cannot be read or has a malformed line is refused, naming the line.
std::optional<desossa::PedidoValores> lePedidoValores(const OpcoesLidas& opcoes)
{
    // --precos alone is enough to ask for values. Without either option the result is empty, which
    // is different from a request that names no price file.
    if (!opcoes.tem(QStringLiteral("com-valores")) && !opcoes.tem(QStringLiteral("precos"))) return std::nullopt;
    desossa::PedidoValores pedido;
    // With --com-valores alone the request carries no file.
    if (!opcoes.tem(QStringLiteral("precos"))) return pedido;
    pedido.arquivoPrecos = opcoes.valor(QStringLiteral("precos"));
    if (pedido.arquivoPrecos.trimmed().isEmpty())
        throw EntradaRecusada(QStringLiteral("Informe o arquivo de preços em --precos."));
    // Rethrown as refused input, so a bad price file ends with exit code 2 and its own message.
    try {
        pedido.precosArquivo = desossa::leArquivoPrecos(pedido.arquivoPrecos);
    } catch (const desossa::ErroArquivoPrecos& e) {
        throw EntradaRecusada(QString::fromUtf8(e.what()));
    }
    return pedido;
}

// A date only: Qt's ISO reading would also take a date-time and drop the time.
QDate leData(const OpcoesLidas& opcoes, const QString& nome)
{
    static const QRegularExpression soData(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QString texto = opcoes.valor(nome).trimmed();
    // The pattern fixes the shape and QDate the calendar: "2024-2-5" fails the first, "2024-02-30"
    // the second. An absent or empty option gives an empty text, which is refused in the same way.
    const QDate data = soData.match(texto).hasMatch() ? QDate::fromString(texto, Qt::ISODate) : QDate();
    if (!data.isValid())
        throw EntradaRecusada(QStringLiteral("Data inválida em --%1: '%2' (use AAAA-MM-DD).").arg(nome, texto));
    return data;
}

// An absent option reads as 0, which the filters take as "all"; for the company, lePedido records
// the absence separately.
int leInteiro(const OpcoesLidas& opcoes, const QString& nome)
{
    if (!opcoes.tem(nome)) return 0;
    const QString texto = opcoes.valor(nome).trimmed();
    bool ok = false;
    // toInt also fails beyond the range of int, so 3000000000 is refused and not wrapped.
    const int valor = texto.toInt(&ok);
    if (!ok)
        throw EntradaRecusada(
            QStringLiteral("Valor inválido em --%1: '%2' não é um número inteiro.").arg(nome, texto));
    return valor;
}

// `nome` comes without its '@'; "-" stands for standard input. Both sources go through the same
// checks and end as one order a line.
QString leArquivoOrdens(const QString& nome)
{
    QFile arquivo;
    // The comma expression sets the file name before opening; standard input has no name to set.
    const bool aberto = nome == QStringLiteral("-") ? arquivo.open(stdin, QIODevice::ReadOnly)
                                                     : (arquivo.setFileName(nome), arquivo.open(QIODevice::ReadOnly));
    if (!aberto)
        throw EntradaRecusada(
            QStringLiteral("Não foi possível ler a lista de ordens %1: %2").arg(nome, arquivo.errorString()));
    const QByteArray conteudo = arquivo.readAll();
    // A read can break off after a good open. Without this test the orders read so far would pass
    // for the full list and the report would cover too few.
    if (arquivo.error() != QFileDevice::NoError)
        throw EntradaRecusada(
            QStringLiteral("Não foi possível ler a lista de ordens %1: %2").arg(nome, arquivo.errorString()));
    QStringList ordens;
    // "\r\n" comes first in the pattern so that it counts as one break. Blank lines are dropped:
    // "500\r\n\r\n501\n" gives 500 and 501.
    for (const QString& linha : QString::fromUtf8(conteudo).split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        if (!linha.trimmed().isEmpty()) ordens << linha.trimmed();
    // An empty list would mean "every order": never what a list file meant.
    if (ordens.isEmpty()) throw EntradaRecusada(QStringLiteral("A lista de ordens %1 está vazia.").arg(nome));
    return ordens.join(u'\n');
}

}  // namespace

// The help text follows this order: database, the command's own destination, workbook, analysis
// switch, filters, evolution, values.
std::vector<Opcao> opcoesDoRelatorio(const Opcao& destino)
{
    std::vector<Opcao> todas{
        {"url", "url", "banco de dados (sqlite:<pasta> ou postgresql://...)"},
        destino,
        {"xlsx", "arquivo", "também os conjuntos de dados numa pasta de trabalho xlsx, uma folha por conjunto"},
        {"sem-analise", nullptr, "sem o balanço e as verificações depois do relatório"},
    };
    todas.insert(todas.end(), std::begin(filtros), std::end(filtros));
    for (const Opcao& o : opcoesDaEvolucao()) todas.push_back(o);
    todas.insert(todas.end(), std::begin(valores), std::end(valores));
    return todas;
}

std::vector<Opcao> opcoesDosFiltros()
{
    // Neither the evolution nor the value options are here, so a command built on this list
    // refuses them as unknown.
    std::vector<Opcao> todas{{"url", "url", "banco de dados (sqlite:<pasta> ou postgresql://...)"}};
    todas.insert(todas.end(), std::begin(filtros), std::end(filtros));
    return todas;
}

QString leArquivoPlanilha(const OpcoesLidas& opcoes)
{
    const QString planilha = opcoes.valor(QStringLiteral("xlsx"));
    // "--xlsx=" is a mistake, not the same as leaving the option out: without this test the empty
    // name would quietly mean no workbook.
    if (opcoes.tem(QStringLiteral("xlsx")) && planilha.trimmed().isEmpty())
        throw EntradaRecusada(QStringLiteral("Informe o arquivo da pasta de trabalho em --xlsx."));
    return planilha;
}

QString leListaOrdens(const QString& valor)
{
    // The rest after '@' is the file name, so "@-" passes on "-" and reads standard input.
    if (valor.startsWith(u'@')) return leArquivoOrdens(valor.mid(1));
    // An empty item ("--ordens ," or "500,,501") is a typing error, never "every order".
    const QStringList ordens = valor.split(u',');
    for (const QString& ordem : ordens)
        if (ordem.trimmed().isEmpty())
            throw EntradaRecusada(
                QStringLiteral("Lista inválida em --ordens: '%1' (números separados por vírgula, sem itens vazios).")
                    .arg(valor));
    return ordens.join(u'\n');
}

// Callers parse the command line first, then call this, then set the destinations. The first
// problem found throws, so a returned request has passed all the checks below.
desossa::PedidoRelatorio lePedido(const OpcoesLidas& opcoes)
{
    if (!opcoes.tem(QStringLiteral("data-inicial")))
        throw EntradaRecusada(QStringLiteral("Informe o período com --data-inicial (e --data-final)."));
    desossa::PedidoRelatorio pedido;
    FiltrosRelatorio& f = pedido.filtros;
    f.dataMovimento = leData(opcoes, QStringLiteral("data-inicial"));
    // Without a final date the period is the single initial day. An empty "--data-final=" counts
    // as given and is refused by leData.
    f.dataMovimentoFinal =
        opcoes.tem(QStringLiteral("data-final")) ? leData(opcoes, QStringLiteral("data-final")) : f.dataMovimento;
    // Equal dates are a valid one-day period.
    if (f.dataMovimento > f.dataMovimentoFinal)
        throw EntradaRecusada(QStringLiteral("Período inválido: a data inicial %1 é posterior à data final %2.")
                                  .arg(f.dataMovimento.toString(Qt::ISODate), f.dataMovimentoFinal.toString(Qt::ISODate)));
    // codigoEmpresa is 0 both when --empresa is absent and when it is given as 0; this flag keeps
    // the two apart, absence meaning the database's current company.
    pedido.empresaAtual = !opcoes.tem(QStringLiteral("empresa"));
    pedido.secoes.analise = !opcoes.tem(QStringLiteral("sem-analise"));
    f.codigoEmpresa = leInteiro(opcoes, QStringLiteral("empresa"));
    f.idLinhaProducao = leInteiro(opcoes, QStringLiteral("linha"));
    f.codigoFamilia = leInteiro(opcoes, QStringLiteral("familia"));
    f.numeroLote = leInteiro(opcoes, QStringLiteral("lote"));
    f.idTabelaPcpMae = leInteiro(opcoes, QStringLiteral("op-mae"));
    // Left untouched when the option is absent. leListaOrdens never returns an empty text, so a
    // given list cannot turn into "every order".
    if (opcoes.tem(QStringLiteral("ordens"))) f.ordensProducao = leListaOrdens(opcoes.valor(QStringLiteral("ordens")));
    f.quebraLinhaAbate = opcoes.tem(QStringLiteral("quebra-linha-abate"));
    f.quebraContratoVendaExportacao = opcoes.tem(QStringLiteral("quebra-contrato"));
    const QString ordenar = opcoes.valor(QStringLiteral("ordenar")).trimmed().toLower();
    // A blank value counts as the default, by code; other unknown words are refused.
    if (ordenar.isEmpty() || ordenar == QStringLiteral("codigo"))
        f.ordemProdutos = desossa::OrdemProdutos::PorCodigo;
    else if (ordenar == QStringLiteral("alfabetica"))
        f.ordemProdutos = desossa::OrdemProdutos::PorOrdemAlfabetica;
    else
        throw EntradaRecusada(
            QStringLiteral("Valor inválido em --ordenar: '%1' (use codigo ou alfabetica).").arg(ordenar));
    // Evolution options are read from the same command line and written straight into the
    // request's sections.
    leEvolucao(opcoes, pedido);
    pedido.secoes.valores = lePedidoValores(opcoes);
    return pedido;
}

}  // namespace zemor::host
