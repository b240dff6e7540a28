// "zemor-host detalhar" as a user runs it, the built program on the demo
// plant's week: each level's CSV adds up to the printed figure, the workbook
// holds a sheet per level, and refused input exits 2 with its reason.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <utility>

#include "zemor/desossa/bandas/pesos_calculados.h"
#include "zemor/desossa/queries/consultas_relatorio.h"
#include "zemor/desossa/queries/ordens_producao.h"
#include "zemor/test/planta_demonstracao.h"
#include "zemor/test/planilha_lida.h"

namespace zemor::test {
namespace {

// Thousandths of a value as a whole number: 12.345 gives 12345. Whole numbers add up and compare
// exactly, where sums of doubles may differ in the last digits. Piece and box counts go through it
// too, so 3 pieces are 3000 on both sides of a comparison. Empty text counts as 0.
qlonglong gramas(const QVariant& v) { return std::llround(v.toDouble() * 1000.0); }

// One CSV line, quoted fields as the module's export writes them.
QStringList campos(const QString& linha)
{
    QStringList saida;
    QString atual;
    bool aspas = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha.at(i);
        // A doubled quote inside quotes is one quote of the text: "a ""b"", c",2 gives the fields
        // a "b", c and 2. This case must come before the plain quote, which would switch aspas
        // twice and lose the character.
        if (aspas && c == u'"' && i + 1 < linha.size() && linha.at(i + 1) == u'"') {
            atual += u'"';
            ++i;
        } else if (c == u'"') {
            // An opening or closing quote only switches the state and is not part of the field.
            aspas = !aspas;
        } else if (c == u',' && !aspas) {
            saida << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    // No comma follows the last field, so it is added here. An empty line therefore gives one
    // empty field, not none.
    return saida << atual;
}

// SetUp works out the expected figures from the report's own queries, and roda() starts the
// program with the same filters. The tests then compare what the program writes with those
// figures, so they hold no weights of their own.
class DetalharComandoTest : public PlantaDemonstracao {
protected:
    struct Saida {
        // Stays -1 unless the process ended normally, so it cannot be taken for the 0 or 2 the
        // tests expect.
        int codigo = -1;
        QString saida, erro;
    };

    // The week's first output family under production, and the printed figures
    // the cases add up to: its largest product's row, that product's group
    // footer, a raw-material product's rows (all its origins) of the family,
    // its complementary group's and its by-products' line's computed weights;
    // and its standard group, which shares the complementary group's footer.
    void SetUp() override
    {
        PlantaDemonstracao::SetUp();
        if (HasFatalFailure()) return;
        const desossa::FiltrosRelatorio f = semana(1);
        // The dates come from the filter object used for the queries below, so the program and the
        // expected figures cover the same days.
        filtros = {"--url", url(), "--empresa", "1", "--data-inicial", f.dataMovimento.toString(Qt::ISODate),
                   "--data-final", f.dataMovimentoFinal.toString(Qt::ISODate)};

        desossa::PreparaOrdensProducao(f);
        desossa::ConsultasRelatorio consultas;
        consultas.abreRelatorio(f);
        db::Query& mp = consultas.Q_Relatorio();
        const auto valor = [&mp](const char* campo) { return mp.value(QString::fromLatin1(campo)); };
        // Moves to the first row under operation P, testing for the end before reading a value.
        // The family and the raw material are taken from this row.
        for (mp.first(); !mp.eof() && valor("OPERACAO").toString() != QStringLiteral("P");) mp.next();
        ASSERT_FALSE(mp.eof());
        familia = valor("CODIGO_FAMILIA").toString();
        materiaPrima = valor("CODIGO_PRODUTO").toString();
        // The box figure takes every row of the family with this process type, whatever its
        // product or operation, while the weight figure takes one product under operation P.
        const QVariant tipoProcesso = valor("TIPO_PROCESSO");
        for (int r = 0; r < mp.rowCount(); ++r) {
            // Reads by row number, so the scan does not move mp from the row found above.
            const auto celula = [&mp, r](const char* campo) { return mp.valueAt(r, mp.fieldIndex(QString::fromLatin1(campo))); };
            if (celula("CODIGO_FAMILIA").toString() != familia) continue;
            if (celula("OPERACAO").toString() == QStringLiteral("P") && celula("CODIGO_PRODUTO").toString() == materiaPrima)
                figuras[QStringLiteral("materia-prima")] += gramas(celula("PESO"));
            if (celula("TIPO_PROCESSO") == tipoProcesso) figuras[QStringLiteral("caixas-materia-prima")] += gramas(celula("CAIXAS"));
        }

        // Opened while mp still stands on the chosen row; the contract test places its cursor the
        // same way first.
        consultas.AbreSubRelatorio(f);
        db::Query& q = consultas.subRelatorioAtivo(f);
        const auto celula = [&q](int r, const char* campo) { return q.valueAt(r, q.fieldIndex(QString::fromLatin1(campo))); };
        // Row of the largest weight among those with ORDENA_GRUPO 0, or -1 while none is found. Of
        // equal weights the first stays: 5, 8, 8 gives the second row.
        int maior = -1;
        for (int r = 0; r < q.rowCount(); ++r)
            if (celula(r, "ORDENA_GRUPO").toLongLong() == 0 &&
                (maior < 0 || celula(r, "PESO").toDouble() > celula(maior, "PESO").toDouble()))
                maior = r;
        ASSERT_GE(maior, 0);
        produto = celula(maior, "CODIGO_PRODUTO").toString();
        // Trimmed because the code goes on to be a command-line argument.
        grupo = celula(maior, "CODIGO_GRUPO").toString().trimmed();
        figuras[QStringLiteral("produto")] = gramas(celula(maior, "PESO"));
        figuras[QStringLiteral("grupo")] = gramas(celula(maior, "PESO_TOTAL_GRUPO"));
        const desossa::PesosCalculados pesos = desossa::pesosCalculados(q);
        // The group list and the by-products' weight are read below through front() and *, which
        // need them to be present.
        ASSERT_FALSE(pesos.grupos.empty());
        ASSERT_TRUE(pesos.gramasSubProdutos.has_value());
        // Already in grams, so it does not go through gramas().
        figuras[QStringLiteral("subprodutos")] = *pesos.gramasSubProdutos;
        figuras[QStringLiteral("total-geral")] = pesos.gramasTotalGeral;
        // Pieces and boxes are summed over all rows of the summary, with no filter on group or
        // product. The map starts a missing entry at 0, so += needs no set-up.
        for (int r = 0; r < q.rowCount(); ++r) {
            figuras[QStringLiteral("pecas-resumo")] += gramas(celula(r, "PECAS"));
            figuras[QStringLiteral("caixas-resumo")] += gramas(celula(r, "CAIXAS_PRODUZIDAS"));
        }
        figuras[QStringLiteral("complementar")] = pesos.grupos.front().gramas;
        // linha is a row number in q, so the code is looked up while q is still open.
        complementar = celula(pesos.grupos.front().linha, "CODIGO_GRUPO").toString().trimmed();
        // Nothing stops the loop at a match, so the last row marked R gives the group. With no
        // such row padrao stays empty and the check at the end of SetUp fails.
        for (int r = 0; r < q.rowCount(); ++r)
            if (celula(r, "APURACAO_RENDIMENTO").toString() == QStringLiteral("R"))
                padrao = celula(r, "CODIGO_GRUPO").toString().trimmed();
        // Closed only now: the codes and figures have all been copied out, and q and celula are
        // not used after this.
        consultas.fechaConsultas();
        // A figure of 0 would also match rows that carry no weight, and the comparison would prove
        // nothing.
        ASSERT_GT(figuras[QStringLiteral("produto")], 0);
        ASSERT_GT(figuras[QStringLiteral("materia-prima")], 0);
        ASSERT_GT(figuras[QStringLiteral("subprodutos")], 0);
        ASSERT_FALSE(padrao.isEmpty());
    }

    // {produto}, {grupo}, {materia-prima}, {complementar} and {padrao} stand for this week's codes.
    Saida roda(QStringList argumentos, bool comFamilia = true)
    {
        // The list came by value, so the replacement leaves the constant tables of the tests as
        // they are. An argument without a placeholder passes unchanged.
        for (QString& a : argumentos)
            a.replace(QStringLiteral("{produto}"), produto)
                .replace(QStringLiteral("{grupo}"), grupo)
                .replace(QStringLiteral("{materia-prima}"), materiaPrima)
                .replace(QStringLiteral("{complementar}"), complementar)
                .replace(QStringLiteral("{padrao}"), padrao);
        // The subcommand comes first, then the filters shared by all runs, then the family, then
        // the arguments of the case. Leaving out the family serves the case that must be refused
        // for lacking it.
        QStringList todos = QStringList{QStringLiteral("detalhar")} + filtros;
        if (comFamilia) todos << QStringLiteral("--familia") << familia;
        QProcess host;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // Without DISPLAY the program has to do its work with no X display to connect to.
        ambiente.remove(QStringLiteral("DISPLAY"));
        host.setProcessEnvironment(ambiente);
        host.start(QStringLiteral(ZEMOR_HOST_PATH), todos + argumentos);
        if (!host.waitForFinished(120000)) host.kill();
        // The two streams are kept apart, so a test can ask for a reason on the error stream and
        // for nothing on the output.
        return {host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1,
                QString::fromUtf8(host.readAllStandardOutput()), QString::fromUtf8(host.readAllStandardError())};
    }

    // Company and dates, put into each command line by roda().
    QStringList filtros;
    // Codes found by SetUp; all but familia fill the placeholders of the same meaning in the
    // arguments.
    QString familia, produto, grupo, materiaPrima, complementar, padrao;
    // Piece and box entries hold thousandths of a count, by the same scaling.
    std::map<QString, qlonglong> figuras;  // grams, by the option that names the figure
    // Holds the files the program writes; the folder is removed together with the fixture.
    QTemporaryDir pasta;
};

TEST_P(DetalharComandoTest, EachLevelsCsvAddsUpToThePrintedFigure)
{
    struct Caso {
        QStringList argumentos;
        const char* figura;   // the option naming it: its printed figure is what the column adds up to
        const char* colunas;  // the header starts so
        // Whether at least one row must show a date with a time; false means that none may.
        bool comHora;         // weighings keep their time of day
        const char* coluna = "PESO";
    };
    // Without --nivel the rows are the orders, which carry a date but no time. The column may be
    // given in lower case, as pecas, or in full, as CAIXAS_PRODUZIDAS. With todas the raw-material
    // figure is the sum over rows of several products, so it is compared with caixas-materia-prima
    // and not with the single product's weight.
    const Caso casos[] = {
        {{"--produto", "{produto}"}, "produto", "ORDEM,DESCRICAO,DATA,LINHA,OPERACAO,PECAS,CAIXAS,PESO_PRODUZIDO", false},
        {{"--produto", "{produto}", "--nivel", "lotes"}, "produto", "ORDEM,ORIGEM,LOTE,PRODUTO,DATA_HORA", true},
        {{"--produto", "{produto}", "--nivel", "pesagens"}, "produto", "ORDEM,ORIGEM,LOTE,PRODUTO,DATA_HORA", true},
        {{"--grupo", "{grupo}"}, "grupo", "ORDEM,DESCRICAO,DATA", false},
        {{"--materia-prima", "{materia-prima}"}, "materia-prima", "ORDEM,DESCRICAO,DATA,LINHA,OPERACAO", false},
        {{"--materia-prima", "{materia-prima}", "--nivel", "lotes"}, "materia-prima", "ORDEM,LOTE,PRODUTO,PRIMEIRA_PESAGEM", true},
        {{"--materia-prima", "{materia-prima}", "--nivel", "pesagens"}, "materia-prima", "ORDEM,PESAGEM,LOTE,PRODUTO,DATA_HORA", true},
        // Computed weights: split over the orders; their lots are the raw material split by, the by-products' records too.
        {{"--grupo", "{complementar}"}, "complementar", "ORDEM,DESCRICAO,DATA,LINHA,OPERACAO,PECAS_ENTRADA,PESO_ENTRADA", false},
        {{"--grupo", "{complementar}", "--nivel", "pesagens"}, "complementar", "ORDEM,PESAGEM,ORIGEM,LOTE,PRODUTO,DATA_HORA", true},
        {{"--subprodutos"}, "subprodutos", "ORDEM,DESCRICAO,DATA,LINHA,OPERACAO,PECAS_ENTRADA,PESO_ENTRADA,PESO_PESADO", false},
        {{"--subprodutos", "--nivel", "lotes"}, "subprodutos", "ORDEM,ORIGEM,LOTE,PRODUTO,DATA_HORA", true},
        {{"--total-geral"}, "total-geral", "ORDEM,DESCRICAO,DATA,LINHA,OPERACAO,PECAS_ENTRADA,PESO_ENTRADA,PESO_PESADO", false},
        // The summary's and the raw material's counts: the records, on the column named.
        {{"--total-geral", "--coluna", "pecas"}, "pecas-resumo", "ORDEM,DESCRICAO,DATA,LINHA,OPERACAO,PECAS", false, "PECAS"},
        {{"--total-geral", "--coluna", "CAIXAS_PRODUZIDAS", "--nivel", "lotes"}, "caixas-resumo", "ORDEM,ORIGEM,LOTE", true,
         "CAIXAS_PRODUZIDAS"},
        {{"--materia-prima", "todas", "--coluna", "caixas", "--nivel", "pesagens"}, "caixas-materia-prima",
         "ORDEM,PESAGEM,LOTE", true, "CAIXAS"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.argumentos.join(u' ').toStdString());
        const Saida s = roda(caso.argumentos);
        ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
        QStringList linhas = s.saida.split(QStringLiteral("\r\n"));
        // Every line, the last one too, must end in CR LF: "a", "b" and their line ends split into
        // "a", "b" and an empty piece, which is dropped next.
        ASSERT_TRUE(linhas.last().isEmpty());
        linhas.removeLast();
        // The header and at least one row.
        ASSERT_GE(linhas.size(), 2) << s.saida.toStdString();
        EXPECT_TRUE(linhas.first().startsWith(QString::fromLatin1(caso.colunas))) << linhas.first().toStdString();
        const QStringList cabecalho = campos(linhas.first());
        // Looks for the whole name, so PESO does not stop at PESO_PRODUZIDO. A missing column
        // gives -1, which the next check catches before it is used as an index.
        const qsizetype peso = cabecalho.indexOf(QString::fromLatin1(caso.coluna));
        ASSERT_GE(peso, 0);
        static const QRegularExpression dataHora(QStringLiteral(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"));
        qlonglong soma = 0;
        bool hora = false;
        for (qsizetype i = 1; i < linhas.size(); ++i) {
            const QStringList linha = campos(linhas.at(i));
            // A comma left unquoted in a text would add a field and shift the weights into another
            // column.
            ASSERT_EQ(linha.size(), cabecalho.size()) << linhas.at(i).toStdString();
            soma += gramas(linha.at(peso));
            hora = hora || linhas.at(i).contains(dataHora);
        }
        // at() throws on a name SetUp did not fill, where [] would quietly supply 0.
        EXPECT_EQ(soma, figuras.at(QString::fromLatin1(caso.figura)));
        EXPECT_EQ(hora, caso.comHora);
        // A computed weight says so, apart from the rows.
        const bool calculada = QByteArray(caso.figura) == "complementar" || QByteArray(caso.figura) == "subprodutos" ||
                               QByteArray(caso.figura) == "total-geral";
        // Checked both ways: the note must appear for the computed figures and must be absent for
        // all others. It belongs on the error stream, because on the output it would break the CSV
        // read above.
        EXPECT_EQ(s.erro.contains(QStringLiteral("zemor-host: detalhar: aviso: Valor calculado")), calculada)
            << s.erro.toStdString();
    }
}

TEST_P(DetalharComandoTest, TheWorkbookHoldsASheetPerLevelAndSaidaWritesTheFile)
{
    const QString planilha = pasta.filePath(QStringLiteral("origem.xlsx"));
    const Saida s = roda({"--produto", "{produto}", "--xlsx", planilha});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    // With --xlsx the output holds the path of the written file in place of the CSV, so only its
    // end is compared.
    EXPECT_TRUE(s.saida.trimmed().endsWith(QStringLiteral("origem.xlsx"))) << s.saida.toStdString();
    const PlanilhaLida lida = lePlanilha(planilha);
    // The sheets stand in the order of the levels, from orders down to weighings; the row counts
    // below rely on these positions.
    EXPECT_EQ(lida.nomes(), (QStringList{"ordens", "lotes", "pesagens"}));

    const QString csv = pasta.filePath(QStringLiteral("ordens.csv"));
    const Saida arquivo = roda({"--produto", "{produto}", "--saida", csv});
    ASSERT_EQ(arquivo.codigo, 0) << arquivo.erro.toStdString();
    QFile lido(csv);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    // The empty piece after the last line end is skipped, so the count is the header plus the
    // orders.
    const QStringList linhas = QString::fromUtf8(lido.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The orders sheet: a title row and the same orders as the file.
    EXPECT_EQ(lida.linhas(0).size(), linhas.size());
    // Each finer level must have more rows than the orders, which would fail if a sheet merely
    // repeated the first one.
    for (int folha = 1; folha < 3; ++folha) EXPECT_GT(lida.linhas(folha).size(), lida.linhas(0).size()) << folha;
}

// Broken by export sales order, a product's row is named by its reference
// and client as printed; its orders and lots add up to its weight and to its
// pieces.
TEST_P(DetalharComandoTest, AContractRowOpensByItsReferenceAndClient)
{
    desossa::FiltrosRelatorio f = semana(1);
    // Set before the preparation and the queries, which all get the same filters; the program gets
    // the matching --quebra-contrato.
    f.quebraContratoVendaExportacao = true;
    desossa::PreparaOrdensProducao(f);
    desossa::ConsultasRelatorio consultas;
    consultas.abreRelatorio(f);
    db::Query& mp = consultas.Q_Relatorio();
    // Goes to a row under operation P of the family that SetUp chose, since roda() passes that
    // family on the command line.
    for (mp.first(); !mp.eof() && (mp.value(QStringLiteral("CODIGO_FAMILIA")).toString() != familia ||
                                   mp.value(QStringLiteral("OPERACAO")).toString() != QStringLiteral("P"));)
        mp.next();
    ASSERT_FALSE(mp.eof());
    consultas.AbreSubRelatorio(f);
    db::Query& q = consultas.subRelatorioAtivo(f);
    const auto celula = [&q](int r, const char* campo) { return q.valueAt(r, q.fieldIndex(QString::fromLatin1(campo))); };
    int linha = -1;
    // Takes the first row that has a reference and some weight, and stops there. Rows without a
    // reference could not be named by --contrato.
    for (int r = 0; r < q.rowCount() && linha < 0; ++r)
        if (!celula(r, "NUMERO_REFERENCIA_FRIGORIFICO").toString().isEmpty() && celula(r, "PESO").toDouble() > 0)
            linha = r;
    ASSERT_GE(linha, 0);
    // The values are copied out here because the queries are closed before the program runs.
    const QString produtoContrato = celula(linha, "CODIGO_PRODUTO").toString();
    const QString referencia = celula(linha, "NUMERO_REFERENCIA_FRIGORIFICO").toString();
    const QString cliente = celula(linha, "CLIENTE").toString();
    const qlonglong peso = gramas(celula(linha, "PESO"));
    const qlonglong pecas = gramas(celula(linha, "PECAS"));
    consultas.fechaConsultas();
    ASSERT_GT(pecas, 0);

    // Four runs: weight and pieces, each by orders and by lots. Both levels must add up to the
    // same printed value.
    for (const auto& [coluna, esperado] : {std::pair{QStringLiteral("PESO"), peso}, {QStringLiteral("PECAS"), pecas}})
        for (const char* nivel : {"ordens", "lotes"}) {
            SCOPED_TRACE(coluna.toStdString() + " " + nivel);
            // Reference and client go exactly as the report gives them. Each is an argument of its
            // own, so spaces in a client's name need no quoting.
            const Saida s = roda({"--quebra-contrato", "--produto", produtoContrato, "--contrato", referencia,
                                  "--cliente", cliente, "--nivel", QString::fromLatin1(nivel), "--coluna", coluna});
            ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
            QStringList linhas = s.saida.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            ASSERT_GE(linhas.size(), 2) << s.saida.toStdString();
            const qsizetype campo = campos(linhas.first()).indexOf(coluna);
            ASSERT_GE(campo, 0);
            qlonglong soma = 0;
            // Starts at 1 to leave out the header.
            for (qsizetype i = 1; i < linhas.size(); ++i) soma += gramas(campos(linhas.at(i)).at(campo));
            EXPECT_EQ(soma, esperado);
        }
}

TEST_P(DetalharComandoTest, RefusedInputExitsTwoWithItsReason)
{
    struct Caso {
        QStringList argumentos;
        // False leaves --familia out of the command line, which is itself the mistake in one of
        // the cases.
        bool comFamilia;
        // Only a part of the message, so the text around it may change without breaking the test.
        const char* motivo;
    };
    // Some arguments are malformed, such as 12x. Others are well formed but do not fit: 999.9
    // reads as a group but is not in the family, and {padrao} is a real group that prints no
    // weight of its own. PESO_CONDENACAO is refused as a column for the raw material.
    const Caso casos[] = {
        {{"--produto", "{produto}", "--grupo", "{grupo}"}, true, "Escolha uma só figura"},
        {{"--produto", "{produto}", "--nivel", "caixas"}, true, "Valor inválido em --nivel: 'caixas'"},
        {{"--produto", "12x"}, true, "Valor inválido em --produto: '12x'"},
        {{"--produto", "{produto}"}, false, "Informe a família da figura com --familia."},
        {{"--grupo", "999.9"}, true, "O grupo 999.9 não é da família"},
        {{"--produto", "{produto}", "--contrato", "X1"}, true, "--contrato e --cliente valem só com --quebra-contrato"},
        {{"--grupo", "{grupo}", "--quebra-contrato", "--cliente", "1-X"}, true, "escolhem a linha de um --produto"},
        {{"--produto", "{produto}", "--operacao", "PR"}, true, "Valor inválido em --operacao"},
        {{"--subprodutos", "--produto", "{produto}"}, true, "Escolha uma só figura"},
        {{"--grupo", "{padrao}"}, true, "não imprime peso próprio"},
        {{"--total-geral", "--coluna", "kg"}, true, "Valor inválido em --coluna: 'kg'"},
        {{"--materia-prima", "todas", "--coluna", "PESO_CONDENACAO"}, true, "Valor inválido em --coluna"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.argumentos.join(u' ').toStdString());
        const Saida s = roda(caso.argumentos, caso.comFamilia);
        // The code 2 tells a refusal from a success and from a process that did not end normally.
        EXPECT_EQ(s.codigo, 2) << s.erro.toStdString();
        EXPECT_TRUE(s.erro.startsWith(QStringLiteral("zemor-host: detalhar: "))) << s.erro.toStdString();
        EXPECT_TRUE(s.erro.contains(QString::fromUtf8(caso.motivo))) << s.erro.toStdString();
        // Nothing may reach the output, so whoever reads it as CSV gets no partial data.
        EXPECT_TRUE(s.saida.isEmpty()) << s.saida.toStdString();
    }
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(DetalharComandoTest);

}  // namespace
}  // namespace zemor::test
