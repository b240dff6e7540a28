// The analysis as a section of the run: its pages after the report's, its data
// sets in the export, and the host's "verificar" for schedulers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include "execucao_limpa.h"
#include "planta_teste.h"
#include "zemor/desossa/analise/secao_analise.h"
#include "zemor/desossa/execucao/execucao_relatorio.h"
#include "zemor/report/renderers.h"
#include "zemor/test/planilha_lida.h"

namespace zemor::test {
namespace {

// 10 kg more bone out of order 500 than it had: out above in, a negative loss.
const char* const ossoAMais =
    "insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, "
    "codigo_almoxarifado, data_producao, quantidade, peso) values (150, 2, 500, 21, 1, '2024-03-04 10:00:00', 1, 10)";

// Tests start from order 500's clean run, laid over the test plant: 200 kg in, 20 + 40 + 136 = 196
// kg out, 4 kg lost. A test that needs a finding adds its own rows on top. VerificarTest derives
// from this fixture to run the host on the same data.
class SecaoAnaliseTest : public PlantaTeste {
protected:
    void SetUp() override
    {
        PlantaTeste::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so control would come
        // back here. Without the check the inserts would run on a half-built plant and bury the
        // first failure under their own.
        if (!HasFatalFailure()) exec(QString::fromUtf8(execucaoLimpa));
    }

    // The flag is the one thing that differs between two requests, so a difference in their
    // results comes from the analysis. No destination is set here; tests that write files fill in
    // destinos themselves.
    desossa::PedidoRelatorio pedido(bool analise)
    {
        desossa::PedidoRelatorio p;
        p.filtros = filtros();
        p.secoes.analise = analise;
        return p;
    }

    // EXPECT and not ASSERT, because a fatal assertion needs a function returning void. A file
    // that does not open yields an empty array, so the caller's checks on its content fail as
    // well.
    static QByteArray bytes(const QString& caminho)
    {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        return f.readAll();
    }

    // Made anew for each test and deleted with its contents when the fixture goes, so files of one
    // test or back end cannot be read by another.
    QTemporaryDir pasta;
};

TEST_P(SecaoAnaliseTest, BalanceAndChecksPagesFollowTheReportsOwn)
{
    // The report alone is run first to learn how many pages it takes. The expectations below are
    // relative to that number, so a change in the report's own layout does not break this test.
    desossa::ExecucaoRelatorio semAnalise;
    semAnalise.executa(pedido(false));
    const int paginasDoRelatorio = semAnalise.paginas().pageCount();
    semAnalise.fechaConsultas();

    desossa::ExecucaoRelatorio execucao;
    execucao.executa(pedido(true));
    const report::PageModel paginas = execucao.paginas();
    // The balance's table, its chart (no room under the table here), the checks.
    ASSERT_EQ(paginas.pageCount(), paginasDoRelatorio + 3);
    const QString texto = report::dumpPageModel(paginas);
    EXPECT_TRUE(texto.contains(QStringLiteral("Rendimento Desossa - Balanço")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Perda real")));
    EXPECT_TRUE(texto.contains(QStringLiteral("4,000")));  // the loss, kg
    EXPECT_TRUE(texto.contains(QStringLiteral("Nenhuma verificação encontrou")));
    // Numbered over the whole document.
    EXPECT_TRUE(texto.contains(QStringLiteral("Página %1 de %1").arg(paginasDoRelatorio + 3)));
    // The section is looked up by its type and comes back as a pointer, so it is checked before
    // the next line goes through it.
    ASSERT_NE(execucao.secao<desossa::SecaoAnalise>(), nullptr);
    EXPECT_TRUE(execucao.secao<desossa::SecaoAnalise>()->verificacoes().empty());
    execucao.fechaConsultas();
}

TEST_P(SecaoAnaliseTest, TheBalanceChartStacksEachFamilysBalanceFigures)
{
    desossa::ExecucaoRelatorio execucao;
    execucao.executa(pedido(true));
    const report::PageModel paginas = execucao.paginas();
    // These are pointers and not copies, so the page model stays in a named local for as long as
    // the bars are read.
    std::vector<const report::PageItem*> barras;
    for (int p = 0; p < paginas.pageCount(); ++p)
        for (const report::PageItem* i : paginas.find(p, QStringLiteral("ppGraficoBalanco.barra"))) barras.push_back(i);
    // The clean run has no condemnation and no leftover, and a single by-product group. Its whole
    // balance is therefore three segments: 30 + 68 + 2 = 100 % of the raw material.
    ASSERT_EQ(barras.size(), 3u);

    // One bar for family 100, bottom up: cuts, the bone parent group, the real loss.
    const desossa::BalancoFamilia& familia = execucao.secao<desossa::SecaoAnalise>()->balanco().familias.at(0);
    const std::vector<qint64> gramas{familia.cortesGramas, familia.subprodutos.at(0).gramas, familia.perdaGramas()};
    // The scale is taken from the first bar, which leaves the chart free to change size. If the
    // cuts' 30 % were drawn 60 mm high, a point would be 2 mm and the 2 % loss would have to be 4
    // mm. The first bar meets this by construction; the other two are the real test.
    const double mmPorPonto = barras[0]->rect.height() / familia.percentual(gramas[0]);
    for (size_t i = 0; i < barras.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(barras[i]->value.toDouble(), familia.percentual(gramas[i]));
        EXPECT_NEAR(barras[i]->rect.height(), familia.percentual(gramas[i]) * mmPorPonto, 1e-6);
        // Stacked without gap or overlap: the lower edge of a segment lies on the upper edge of
        // the one before it. The first has nothing below it to compare with.
        if (i > 0) EXPECT_NEAR(barras[i]->rect.bottom(), barras[i - 1]->rect.top(), 1e-6);
    }
    EXPECT_DOUBLE_EQ(familia.percentual(gramas[0]), 30.0);  // 60 of 200 kg
    EXPECT_DOUBLE_EQ(familia.percentual(gramas[2]), 2.0);   // 4 kg lost

    // Named inside where they fit, the loss over the bar, in the module's numbers.
    EXPECT_TRUE(paginas.texts(QStringLiteral("ppGraficoBalanco.rotulo")).contains(QStringLiteral("Cortes 30,0 %")));
    EXPECT_EQ(paginas.texts(QStringLiteral("ppGraficoBalanco.nota")), QStringList{QStringLiteral("perda real 2,00 %")});
    EXPECT_EQ(paginas.texts(QStringLiteral("ppGraficoBalanco.categoria")), QStringList{QStringLiteral("100 TRASEIRO")});
    execucao.fechaConsultas();
}

TEST_P(SecaoAnaliseTest, TheExportWritesBalanceAndChecksAfterTheReportsDataSets)
{
    // The clean run's 196 kg out become 206 against 200 kg in. The loss is then 200 - 206 = -6 kg,
    // or -3 % of the raw material, the figures looked for below.
    exec(QString::fromLatin1(ossoAMais));
    desossa::PedidoRelatorio p = pedido(true);
    // Only the path is built here; the folder does not exist until the export creates it.
    p.destinos.pastaCsv = pasta.filePath(QStringLiteral("csv"));
    const desossa::ResultadoRelatorio r = desossa::executaRelatorio(p);
    // At least one data set of the report and the two of the analysis; it also keeps the index
    // size() - 2 below in range.
    ASSERT_GE(r.arquivos.size(), 3);
    EXPECT_TRUE(r.arquivos.at(r.arquivos.size() - 2).endsWith(QStringLiteral("/balanco.csv")));
    EXPECT_TRUE(r.arquivos.last().endsWith(QStringLiteral("/verificacoes.csv")));

    // Splitting at the line feed would leave a carriage return at the end of the header, which
    // trimmed() takes off before the comparison.
    const QList<QByteArray> balanco = bytes(p.destinos.pastaCsv + QStringLiteral("/balanco.csv")).split('\n');
    EXPECT_EQ(balanco.at(0).trimmed(), QByteArray("BLOCO,TITULO,NIVEL,OPERACAO,TIPO_PROCESSO,CODIGO_FAMILIA,"
                                                  "NOME_FAMILIA,ORDEM,SENTIDO,ITEM,GRUPO_PAI,PECAS,PESO,PERCENTUAL"));
    // Read against the header, these are SENTIDO, ITEM, an empty GRUPO_PAI and PECAS, then PESO
    // and PERCENTUAL. The numbers are plain, without the padded decimals of the pages.
    EXPECT_TRUE(bytes(p.destinos.pastaCsv + QStringLiteral("/balanco.csv"))
                    .contains(QByteArray("Perda,Perda real,,,-6,-3")));
    const QByteArray verificacoes = bytes(p.destinos.pastaCsv + QStringLiteral("/verificacoes.csv"));
    EXPECT_TRUE(verificacoes.contains("erro,SAIDA_ACIMA_ENTRADA,")) << verificacoes.toStdString();
    EXPECT_TRUE(verificacoes.contains("erro,PERDA_NEGATIVA,"));
    // The run hands the findings to a caller without pages too.
    ASSERT_FALSE(r.verificacoes.empty());
    // Here severity and orders are already text, unlike in the section's own findings, which hold
    // an enum and a list of numbers. An error has to come first in the list.
    EXPECT_EQ(r.verificacoes.front().severidade, QStringLiteral("erro"));
    EXPECT_EQ(r.verificacoes.front().ordens, QStringLiteral("500"));
}

TEST_P(SecaoAnaliseTest, TheWorkbookReadsBackTheBalanceAndChecksSheets)
{
    exec(QString::fromLatin1(ossoAMais));
    desossa::PedidoRelatorio p = pedido(true);
    p.destinos.planilha = pasta.filePath(QStringLiteral("dados.xlsx"));
    desossa::executaRelatorio(p);
    const PlanilhaLida planilha = lePlanilha(p.destinos.planilha);
    const QStringList nomes = planilha.nomes();
    ASSERT_GE(nomes.size(), 2);
    EXPECT_EQ(nomes.mid(nomes.size() - 2), (QStringList{"balanco", "verificacoes"}));
    // Cells are addressed by sheet index, and the analysis sheets are the last two, after however
    // many the report writes.
    const int balanco = int(nomes.size()) - 2, verificacoes = int(nomes.size()) - 1;

    // A sheet's rows by the names of its first row, as a reader of the file finds them.
    auto colunas = [&](int folha) {
        QMap<QString, int> indice;
        const QJsonArray titulos = planilha.linhas(folha).at(0).toArray();
        for (int c = 0; c < titulos.size(); ++c) indice[titulos.at(c).toObject().value("v").toString()] = c;
        return indice;
    };
    const auto b = colunas(balanco);
    // Checked before use because looking up a missing name in a const QMap gives 0, which would
    // quietly read the first column instead.
    ASSERT_TRUE(b.contains("ITEM") && b.contains("PESO") && b.contains("PERCENTUAL") && b.contains("PECAS"));
    // The figures are compared only inside the loop, so a sheet without the loss row would pass
    // unnoticed but for this flag.
    bool achouPerda = false;
    const QJsonArray linhas = planilha.linhas(balanco);
    for (int l = 1; l < linhas.size(); ++l) {
        if (planilha.celula(balanco, l, b["ITEM"]).toObject().value("v").toString() != u"Perda real") continue;
        // Typed cells: the loss of the first block (family 100), 6 kg more out than in.
        const QJsonObject peso = planilha.celula(balanco, l, b["PESO"]).toObject();
        EXPECT_EQ(peso.value("t").toString(), QStringLiteral("n"));
        EXPECT_DOUBLE_EQ(peso.value("v").toDouble(), -6.0);
        EXPECT_DOUBLE_EQ(planilha.celula(balanco, l, b["PERCENTUAL"]).toObject().value("v").toDouble(), -3.0);
        achouPerda = true;
        break;
    }
    EXPECT_TRUE(achouPerda);

    const auto v = colunas(verificacoes);
    ASSERT_TRUE(v.contains("SEVERIDADE") && v.contains("CODIGO") && v.contains("ORDENS"));
    QStringList codigos;
    for (int l = 1; l < planilha.linhas(verificacoes).size(); ++l) {
        codigos << planilha.celula(verificacoes, l, v["CODIGO"]).toObject().value("v").toString();
        if (codigos.last() == u"SAIDA_ACIMA_ENTRADA") {
            EXPECT_EQ(planilha.celula(verificacoes, l, v["SEVERIDADE"]).toObject().value("v").toString(),
                      QStringLiteral("erro"));
            // Going through QVariant accepts the order whether the cell holds it as a number or as
            // text.
            EXPECT_EQ(planilha.celula(verificacoes, l, v["ORDENS"]).toObject().value("v").toVariant().toString(),
                      QStringLiteral("500"));
        }
    }
    // The checks in the loop run only if the code turns up; this makes sure that it did.
    EXPECT_TRUE(codigos.contains(QStringLiteral("SAIDA_ACIMA_ENTRADA")));
    EXPECT_TRUE(codigos.contains(QStringLiteral("PERDA_NEGATIVA")));
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(SecaoAnaliseTest);

// "zemor-host verificar", as a scheduler runs it: the exit code says whether
// the figures can be trusted.
class VerificarTest : public SecaoAnaliseTest {
protected:
    // The two streams are kept apart because findings are expected on standard output and the
    // message of a failed run on standard error.
    struct Saida {
        int codigo = -1;
        QByteArray saida, erro;
    };
    Saida roda(const QStringList& argumentos, const QString& url)
    {
        QProcess host;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // A scheduler has no screen, so the host must manage without one even when the tests are
        // run from a desktop.
        ambiente.remove(QStringLiteral("DISPLAY"));
        host.setProcessEnvironment(ambiente);
        host.start(QStringLiteral(ZEMOR_HOST_PATH), QStringList{QStringLiteral("verificar"), QStringLiteral("--url"), url} +
                                                        argumentos);
        if (!host.waitForFinished(120000)) host.kill();
        return {host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1, host.readAllStandardOutput(),
                host.readAllStandardError()};
    }
};

TEST_P(VerificarTest, ExitCodeSaysWhetherAnErrorCheckFired)
{
    const QStringList filtros{"--empresa", "1", "--data-inicial", "2024-03-04", "--ordens", "500"};
    const Saida limpa = roda(filtros, url());
    EXPECT_EQ(limpa.codigo, 0) << limpa.erro.toStdString();
    EXPECT_TRUE(limpa.saida.contains("Nenhuma verificação")) << limpa.saida.toStdString();

    // More out than in: an error.
    exec(QString::fromLatin1(ossoAMais));
    // The arguments are those of the clean run, so the new code comes from the added lot alone.
    // The host reads through its own connection, so that lot must not sit in an open transaction
    // of the test.
    const Saida comErro = roda(filtros, url());
    EXPECT_EQ(comErro.codigo, 3) << comErro.erro.toStdString();
    const QList<QByteArray> linhas = comErro.saida.split('\n');
    ASSERT_GE(linhas.size(), 2);
    EXPECT_TRUE(linhas.at(0).startsWith("SEVERIDADE")) << comErro.saida.toStdString();
    EXPECT_TRUE(comErro.saida.contains("SAIDA_ACIMA_ENTRADA"));
    EXPECT_TRUE(comErro.saida.contains("500"));

    // Refused input and a failure keep the codes of every command.
    EXPECT_EQ(roda({"--data-inicial", "2024-13-04"}, url()).codigo, 2);
    // Company and date are valid here, which leaves the malformed order number as the only reason
    // to refuse.
    EXPECT_EQ(roda({"--empresa", "1", "--data-inicial", "2024-03-04", "--ordens", "5x0"}, url()).codigo, 2);
    // The path names nothing inside the temporary folder, so opening it fails in the same way
    // whichever back end the test runs on.
    const Saida falha = roda(filtros, QStringLiteral("sqlite:") + pasta.filePath(QStringLiteral("nenhum")));
    EXPECT_EQ(falha.codigo, 1) << falha.erro.toStdString();
    EXPECT_TRUE(falha.erro.startsWith("zemor-host: verificar: ")) << falha.erro.toStdString();
}

// GoogleTest ties a TEST_P to the suite it names, so the inherited fixture does not run
// SecaoAnaliseTest's tests a second time here.
ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(VerificarTest);

}  // namespace
}  // namespace zemor::test
