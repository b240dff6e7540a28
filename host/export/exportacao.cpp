/*
 * Turns a command line into the report's data files: one CSV per data set in a folder and, on
 * request, a workbook with one sheet per data set. leOpcoes checks whatever can be judged from the
 * text alone, verificaFiltros checks against the current database, preparaExecucao readies the
 * run, and exportaDados writes to temporary places and publishes last. A current database must
 * therefore be attached before verificaFiltros; executaExportacao does so. The option table and
 * leOpcoes also serve the PDF command, chosen by Destino. Mistakes of the user travel as
 * ErroEntrada, which becomes exit code 2.
 */
#include "zemor/host/exportacao.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "zemor/data/rotinas_banco.h"
#include "zemor/db/connection.h"
#include "zemor/db/database.h"
#include "zemor/db/query.h"
#include "zemor/db/session.h"
#include "zemor/host/server_routines.h"
#include "zemor/host/schema.h"
#include "zemor/desossa/execucao/execucao_relatorio.h"
#include "zemor/desossa/execucao/verificacao_filtros.h"
#include "zemor/desossa/queries/ordens_producao.h"
#include "zemor/forms/exportacao/atomic_file.h"
#include "zemor/forms/exportacao/csv.h"
#include "zemor/forms/exportacao/pasta_saida.h"
#include "zemor/forms/exportacao/planilha.h"

namespace zemor::host {

namespace {

using desossa::FiltrosRelatorio;

// One row of the option table, from which both the parser and the help text are built. The strings
// are UTF-8 and go through fromUtf8, as the descriptions have accents.
struct Opcao {
    const char* nome;
    const char* valor;  // nullptr for a switch
    const char* descricao;
};

// The order is that of the help text, and url must stay first: opcoesDo takes element 0 by
// position and puts the destination option right after it. A new option also needs to be read in
// leOpcoes.
const Opcao opcoes[] = {
    {"url", "url", "banco de dados (sqlite:<pasta> ou postgresql://...)"},
    {"xlsx", "arquivo", "também os conjuntos de dados numa pasta de trabalho xlsx, uma folha por conjunto"},
    {"empresa", "codigo", "empresa (padrão: a empresa atual do banco)"},
    {"data-inicial", "AAAA-MM-DD", "primeiro dia da programação"},
    {"data-final", "AAAA-MM-DD", "último dia da programação (padrão: a data inicial)"},
    {"linha", "id", "linha de produção (0: todas)"},
    {"familia", "codigo", "família (0: todas)"},
    {"lote", "numero", "lote (0: todos)"},
    {"op-mae", "id", "ordem de produção mãe (0: todas)"},
    {"ordens", "lista", "ordens de produção separadas por vírgula (omitida: todas as dos filtros)"},
    {"quebra-linha-abate", nullptr, "quebra a matéria-prima por linha de abate"},
    {"quebra-contrato", nullptr, "produtos por contrato de venda de exportação"},
    {"ordenar", "codigo|alfabetica", "ordem dos produtos (padrão: codigo)"},
};

// Where the command writes: its one option of its own comes first.
const Opcao& opcaoDestino(Destino destino)
{
    // Static, because the function returns a reference that outlives the call.
    static const Opcao pasta{
        "saida", "pasta",
        "pasta dos arquivos CSV (criada quando não existe; a de uma exportação anterior é substituída)"};
    static const Opcao pdf{"pdf", "arquivo", "arquivo PDF do relatório"};
    return destino == Destino::PastaCsv ? pasta : pdf;
}

// For a CSV folder the list runs url, saida, xlsx, empresa and so on; for a PDF, pdf takes the
// place of saida. The other destination's option is thus unknown to the parser and refused as an
// error.
std::vector<Opcao> opcoesDo(Destino destino)
{
    std::vector<Opcao> todas{opcoes[0], opcaoDestino(destino)};
    todas.insert(todas.end(), std::begin(opcoes) + 1, std::end(opcoes));
    return todas;
}

void configura(QCommandLineParser& parser, Destino destino)
{
    // Makes -empresa mean --empresa; by default Qt would read it as a run of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const Opcao& o : opcoesDo(destino)) {
        if (o.valor)
            parser.addOption(QCommandLineOption(QString::fromUtf8(o.nome), QString::fromUtf8(o.descricao),
                                                QString::fromUtf8(o.valor)));
        else
            parser.addOption(QCommandLineOption(QString::fromUtf8(o.nome), QString::fromUtf8(o.descricao)));
    }
    parser.addHelpOption();
}

// A date only: Qt's ISO reading would also take a date-time and drop the time.
QDate leData(const QCommandLineParser& parser, const QString& nome)
{
    // The pattern checks just the shape; the calendar is left to QDate. 2024-02-30 matches, yields
    // an invalid date and is refused like any other malformed text.
    static const QRegularExpression soData(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QString texto = parser.value(nome).trimmed();
    const QDate data = soData.match(texto).hasMatch() ? QDate::fromString(texto, Qt::ISODate) : QDate();
    if (!data.isValid())
        throw ErroEntrada(
            QStringLiteral("Data inválida em --%1: '%2' (use AAAA-MM-DD).").arg(nome, texto).toStdString());
    return data;
}

// An omitted option gives 0, the value the option texts describe as all. An option that is present
// must hold a whole number within int: empty text, 12a or 3000000000 is an error and doesn't fall
// back to 0.
int leInteiro(const QCommandLineParser& parser, const QString& nome)
{
    if (!parser.isSet(nome)) return 0;
    const QString texto = parser.value(nome).trimmed();
    bool ok = false;
    const int valor = texto.toInt(&ok);
    if (!ok)
        throw ErroEntrada(
            QStringLiteral("Valor inválido em --%1: '%2' não é um número inteiro.").arg(nome, texto).toStdString());
    return valor;
}

// `caminho` is the folder itself or lies anywhere under it.
bool dentroDaPasta(const QString& caminho, const QString& pasta)
{
    // Both paths are made absolute and cleaned first, so that relative forms and .. segments
    // compare equal. This works on the text of the path, and neither needs to exist yet.
    const QString arquivo = QDir::cleanPath(QFileInfo(caminho).absoluteFilePath());
    const QString raiz = QDir::cleanPath(QFileInfo(pasta).absoluteFilePath());
    // The added slash keeps a sibling out: /dados/saida2/x.xlsx starts with /dados/saida but not
    // with /dados/saida/.
    return arquivo == raiz || arquivo.startsWith(raiz + u'/');
}

// The parser keeps the last of a repeated option: which one the user meant is unknown.
void recusaOpcaoRepetida(const QCommandLineParser& parser)
{
    // optionNames() lists an option once per occurrence, so a name already seen means it was given
    // twice.
    QStringList vistas;
    for (const QString& nome : parser.optionNames()) {
        if (vistas.contains(nome))
            throw ErroEntrada(QStringLiteral("Opção --%1 repetida: informe-a uma vez.").arg(nome).toStdString());
        vistas << nome;
    }
}

// The order list as the lines of the production-order box; an empty item
// ("--ordens ," or "500,,501") is a typing error, never "every order".
QString leOrdens(const QCommandLineParser& parser)
{
    // Omitted gives an empty string, which stands for every order the filters select. That is why
    // an empty item has to be refused rather than passed on. Whether each item is a number is not
    // checked here; a conversion failure surfaces in preparaExecucao.
    if (!parser.isSet(QStringLiteral("ordens"))) return {};
    const QString texto = parser.value(QStringLiteral("ordens"));
    const QStringList ordens = texto.split(u',');
    for (const QString& ordem : ordens)
        if (ordem.trimmed().isEmpty())
            throw ErroEntrada(
                QStringLiteral("Lista inválida em --ordens: '%1' (números separados por vírgula, sem itens vazios).")
                    .arg(texto)
                    .toStdString());
    return ordens.join(u'\n');
}

// What a run writes; a folder holding only these is an earlier run's output.
QStringList arquivosDeUmaExecucao()
{
    // Each name exportaDados gives a CSV must match one of these patterns; the contract files do,
    // as sub_relatorio_contrato_ also begins with sub_relatorio_. Change the two together.
    return {QStringLiteral("relatorio.csv"), QStringLiteral("sub_relatorio_*.csv")};
}

// Keeps letters, accented ones included, and digits; A/B becomes A_B. Empty text becomes a single
// underscore, so the name never has an empty part between its separators.
QString nomeArquivo(QString texto)
{
    for (QChar& c : texto)
        if (!c.isLetterOrNumber()) c = u'_';
    return texto.isEmpty() ? QStringLiteral("_") : texto;
}

// The host's handle for one run, closed on every way out.
struct ConexaoHost {
    // Uses sessao, which is ready because members are initialised in the order they are declared;
    // handle must stay declared after it. If opening throws, the destructor doesn't run, and there
    // is no handle to close.
    explicit ConexaoHost(const QString& url) : handle(sessao.openConnection(url)) {}
    ~ConexaoHost() { sessao.closeConnection(handle); }
    // A copy would close the same handle a second time.
    ConexaoHost(const ConexaoHost&) = delete;
    ConexaoHost& operator=(const ConexaoHost&) = delete;

    db::Session& sessao = db::Session::defaultSession();
    const std::uint32_t handle;
};

}  // namespace

// Lists the same table the parser is configured from, so the help can't name an option the parser
// doesn't know.
QString ajudaExportacao(Destino destino)
{
    QString texto = destino == Destino::PastaCsv
                        ? QStringLiteral("uso: exportar --data-inicial AAAA-MM-DD --saida PASTA [opções]\n")
                        : QStringLiteral("uso: relatorio --data-inicial AAAA-MM-DD --pdf ARQUIVO [opções]\n");
    for (const Opcao& o : opcoesDo(destino))
        texto += QStringLiteral("  --%1%2  %3\n")
                     .arg(QString::fromUtf8(o.nome),
                          o.valor ? QStringLiteral(" <%1>").arg(QString::fromUtf8(o.valor)) : QString(),
                          QString::fromUtf8(o.descricao));
    return texto;
}

// Reads and checks the arguments without touching the database, and throws ErroEntrada at the
// first mistake. The company may still be unresolved in the result; verificaFiltros completes it.
OpcoesExportacao leOpcoes(const QStringList& argumentos, const QString& urlPadrao, Destino destino)
{
    QCommandLineParser parser;
    configura(parser, destino);
    // parse() takes the first item for the program's name and skips it, so a placeholder goes in
    // front of the real arguments.
    if (!parser.parse(QStringList{QStringLiteral("export")} + argumentos))
        throw ErroEntrada(parser.errorText().toStdString());
    if (!parser.positionalArguments().isEmpty())
        throw ErroEntrada(
            QStringLiteral("Argumento inesperado: %1").arg(parser.positionalArguments().front()).toStdString());
    // Has to precede the reading of values, each of which would silently be the last one given.
    recusaOpcaoRepetida(parser);

    OpcoesExportacao o;
    // An explicit but empty --url replaces the default too, and is then refused by the next line.
    o.url = parser.isSet(QStringLiteral("url")) ? parser.value(QStringLiteral("url")) : urlPadrao;
    if (o.url.isEmpty()) throw ErroEntrada("Informe o banco de dados com --url.");
    if (destino == Destino::PastaCsv) {
        if (!parser.isSet(QStringLiteral("saida"))) throw ErroEntrada("Informe a pasta dos arquivos com --saida.");
        o.pasta = parser.value(QStringLiteral("saida"));
    } else {
        if (parser.value(QStringLiteral("pdf")).isEmpty()) throw ErroEntrada("Informe o arquivo PDF com --pdf.");
        o.pdf = parser.value(QStringLiteral("pdf"));
    }
    o.planilha = parser.value(QStringLiteral("xlsx"));
    // value() is empty both for an omitted option and for one given without text; isSet() tells
    // them apart, so that a blank file name is an error and not a run without a workbook.
    if (parser.isSet(QStringLiteral("xlsx")) && o.planilha.trimmed().isEmpty())
        throw ErroEntrada("Informe o arquivo da pasta de trabalho em --xlsx.");
    if (!o.planilha.isEmpty() && !o.pasta.isEmpty() && dentroDaPasta(o.planilha, o.pasta))
        throw ErroEntrada("A pasta de trabalho (--xlsx) não pode ficar na pasta de saída (--saida): "
                          "a pasta é substituída inteira a cada exportação.");
    // Used here mainly as a test of equality: the PDF path is passed as the folder, so the same
    // file is refused, and so is a path that would treat the PDF as a directory.
    if (!o.planilha.isEmpty() && !o.pdf.isEmpty() && dentroDaPasta(o.planilha, o.pdf))
        throw ErroEntrada("A pasta de trabalho (--xlsx) e o relatório (--pdf) devem ser arquivos diferentes.");
    if (!parser.isSet(QStringLiteral("data-inicial")))
        throw ErroEntrada("Informe o período com --data-inicial (e --data-final).");

    FiltrosRelatorio& f = o.filtros;
    f.dataMovimento = leData(parser, QStringLiteral("data-inicial"));
    // Without --data-final the period is the single first day. Equal dates pass the check that
    // follows.
    f.dataMovimentoFinal =
        parser.isSet(QStringLiteral("data-final")) ? leData(parser, QStringLiteral("data-final")) : f.dataMovimento;
    if (f.dataMovimento > f.dataMovimentoFinal)
        throw ErroEntrada(QStringLiteral("Período inválido: a data inicial %1 é posterior à data final %2.")
                              .arg(f.dataMovimento.toString(Qt::ISODate), f.dataMovimentoFinal.toString(Qt::ISODate))
                              .toStdString());
    // Kept apart from the number because 0 is also what leInteiro returns for an omitted option.
    // Only an omitted company is replaced by the database's current one; an explicit 0 goes on to
    // the check as typed.
    o.empresaInformada = parser.isSet(QStringLiteral("empresa"));
    f.codigoEmpresa = leInteiro(parser, QStringLiteral("empresa"));
    f.idLinhaProducao = leInteiro(parser, QStringLiteral("linha"));
    f.codigoFamilia = leInteiro(parser, QStringLiteral("familia"));
    f.numeroLote = leInteiro(parser, QStringLiteral("lote"));
    f.idTabelaPcpMae = leInteiro(parser, QStringLiteral("op-mae"));
    f.ordensProducao = leOrdens(parser);
    f.quebraLinhaAbate = parser.isSet(QStringLiteral("quebra-linha-abate"));
    f.quebraContratoVendaExportacao = parser.isSet(QStringLiteral("quebra-contrato"));
    const QString ordenar = parser.value(QStringLiteral("ordenar")).trimmed().toLower();
    // Omitted or blank means by code, as the help promises. The text was trimmed and lowercased,
    // so Alfabetica is accepted as well.
    if (ordenar.isEmpty() || ordenar == QStringLiteral("codigo"))
        f.ordemProdutos = desossa::OrdemProdutos::PorCodigo;
    else if (ordenar == QStringLiteral("alfabetica"))
        f.ordemProdutos = desossa::OrdemProdutos::PorOrdemAlfabetica;
    else
        throw ErroEntrada(
            QStringLiteral("Valor inválido em --ordenar: '%1' (use codigo ou alfabetica).").arg(ordenar).toStdString());
    return o;
}

// The checks that need the current database. It changes its argument, filling in the company when
// none was given, so it must run before the filters are used.
void verificaFiltros(OpcoesExportacao& o)
{
    FiltrosRelatorio& f = o.filtros;
    if (!o.empresaInformada) {
        f.codigoEmpresa = data::EmpresaAtual().toInt();
        if (f.codigoEmpresa == 0) throw ErroEntrada("O banco não tem empresa atual: informe a empresa com --empresa.");
    }
    try {
        desossa::verificaEmpresaELinha(f);
    } catch (const desossa::ErroFiltro& e) {
        // Rethrown as ErroEntrada so that callers have one type to catch for whatever the user can
        // correct.
        throw ErroEntrada(e.what());
    }
}

// The first place where text in the order list that isn't a number is reported: leOrdens lets it
// through, and ErroConversao is turned here into a message for the user.
void preparaExecucao(desossa::ExecucaoRelatorio& execucao, const FiltrosRelatorio& filtros)
{
    try {
        execucao.prepara(filtros, desossa::rotulosDosFiltros(filtros));
    } catch (const desossa::ErroConversao& e) {
        throw ErroEntrada(
            QStringLiteral("Ordem de produção inválida: %1.").arg(QString::fromUtf8(e.what())).toStdString());
    }
}

namespace {

// A sheet name has at most 31 characters: the CSV file's without its common prefix.
QString nomeFolha(const desossa::ConjuntoDados& conjunto, bool contrato)
{
    // Set number 0 is the main report and the others are its sub-reports. Number 3, operation C,
    // family 2 gives 003_C_2, or contrato_003_C_2 when products are split by contract.
    if (conjunto.numero == 0) return QStringLiteral("relatorio");
    return QStringLiteral("%1%2_%3_%4")
        .arg(contrato ? QStringLiteral("contrato_") : QString())
        .arg(conjunto.numero, 3, 10, QLatin1Char('0'))
        .arg(nomeArquivo(conjunto.operacao))
        .arg(conjunto.codigoFamilia);
}

}  // namespace

// Writes the data sets to a workbook alone, without CSV files. The execution must already be
// prepared. The workbook comes back closed but not committed, and the caller owns it.
std::unique_ptr<forms::PastaDeTrabalho> preparaPlanilhaConjuntos(desossa::ExecucaoRelatorio& execucao,
                                                                 const QString& caminho, bool contrato)
{
    auto planilha = std::make_unique<forms::PastaDeTrabalho>(caminho, forms::Nulos::EmBranco);
    execucao.percorreConjuntos([&](const desossa::ConjuntoDados& conjunto) {
        planilha->adicionaFolha(nomeFolha(conjunto, contrato), conjunto.consulta,
                                forms::colunasPorNome(conjunto.consulta));
    });
    planilha->fecha();
    return planilha;
}

// Takes the options by value because verificaFiltros fills in the company. Returns the final paths
// of the files, the workbook last. An exception on the way leaves before publica() or
// commitTogether() is reached.
QStringList exportaDados(OpcoesExportacao o)
{
    verificaFiltros(o);
    desossa::ExecucaoRelatorio execucao;
    preparaExecucao(execucao, o.filtros);

    // Made only once every option has been checked.
    forms::PastaSaida pasta(o.pasta, arquivosDeUmaExecucao());
    const QString prefixo = o.filtros.quebraContratoVendaExportacao ? QStringLiteral("sub_relatorio_contrato")
                                                                    : QStringLiteral("sub_relatorio");
    // Collects final paths although the files are still being written at temporary ones; the list
    // holds true once the publishing below has succeeded.
    QStringList arquivos;
    std::optional<forms::PastaDeTrabalho> planilha;
    if (!o.planilha.isEmpty()) planilha.emplace(o.planilha, forms::Nulos::EmBranco);
    execucao.percorreConjuntos([&](const desossa::ConjuntoDados& conjunto) {
        if (planilha)
            planilha->adicionaFolha(nomeFolha(conjunto, o.filtros.quebraContratoVendaExportacao), conjunto.consulta,
                                    forms::colunasPorNome(conjunto.consulta));
        // Number 3, operation C, family 2 gives sub_relatorio_003_C_2.csv. Passing the operation
        // through nomeArquivo also removes any percent sign, which the next arg() could otherwise
        // take for a place marker.
        const QString nome = conjunto.numero == 0 ? QStringLiteral("relatorio.csv")
                                                  : QStringLiteral("%1_%2_%3_%4.csv")
                                                        .arg(prefixo)
                                                        .arg(conjunto.numero, 3, 10, QLatin1Char('0'))
                                                        .arg(nomeArquivo(conjunto.operacao))
                                                        .arg(conjunto.codigoFamilia);
        forms::escreveCsv(conjunto.consulta, pasta.caminhoTemporario(nome), pasta.caminhoFinal(nome));
        arquivos << pasta.caminhoFinal(nome);
    });
    // The data sets have been read by now; their queries are closed before anything is published.
    execucao.fechaConsultas();
    if (!planilha) {
        pasta.publica();
        return arquivos;
    }
    // Half the output would look like all of it: the two appear together or not at all.
    planilha->fecha();
    // Comes after fecha(), so the workbook is complete before it takes its place beside the
    // folder.
    forms::commitTogether({&planilha->arquivo(), &pasta.pasta()});
    arquivos << o.planilha;
    return arquivos;
}

// Returns 0 on success or help and 2 for a mistake of the user. Other exceptions, such as a
// database error, are not caught here and reach the caller.
int executaExportacao(const QStringList& argumentos, const QString& urlPadrao)
{
    // Looked for before parsing, so help works without the mandatory options and even beside
    // invalid ones.
    if (argumentos.contains(QStringLiteral("--help")) || argumentos.contains(QStringLiteral("-h"))) {
        std::fputs(qPrintable(ajudaExportacao(Destino::PastaCsv)), stdout);
        return 0;
    }
    try {
        const OpcoesExportacao opcoes = leOpcoes(argumentos, urlPadrao, Destino::PastaCsv);
        // Done before the connection is opened.
        host::installServerRoutines();
        QStringList arquivos;
        {
            // The order in this block matters: the schema is checked before the database is
            // attached, and banco, declared later, is destroyed before conexao closes the handle
            // it was given. The list of files lives outside, to be printed once the connection is
            // closed.
            const ConexaoHost conexao(opcoes.url);
            host::requireHostSchema(*conexao.sessao.connectionFor(conexao.handle));
            db::Database banco(db::moduleDatabaseName(), &conexao.sessao);
            banco.attachHandle(conexao.handle);
            arquivos = exportaDados(opcoes);
        }
        for (const QString& a : arquivos) std::fprintf(stdout, "%s\n", qPrintable(QDir::toNativeSeparators(a)));
        return 0;
    } catch (const ErroEntrada& e) {
        std::fprintf(stderr, "zemor-host: exportar: %s\n", e.what());
        return 2;
    }
}

}  // namespace zemor::host
