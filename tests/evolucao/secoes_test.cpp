// The comparison and the trend as sections of a whole run: their pages
// follow the report's with their charts, their data sets go to the CSV folder
// beside the report's; and the host program refuses what it cannot run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "zemor/desossa/evolucao/secao_comparacao.h"
#include "zemor/desossa/evolucao/secao_tendencia.h"
#include "zemor/desossa/execucao/execucao_relatorio.h"
#include "planta_duas_semanas.h"

namespace zemor::test {
namespace {

// Runs against the two-week plant, whose last day is Wednesday 8 May, while the request covers the
// full calendar week from Monday 6 to Sunday 12 May.
class SecoesEvolucaoTest : public PlantaDuasSemanas {
protected:
    // The plant's second week, with both sections.
    static desossa::PedidoRelatorio pedido()
    {
        desossa::PedidoRelatorio p;
        p.filtros.codigoEmpresa = 1;
        p.filtros.dataMovimento = QDate(2024, 5, 6);
        p.filtros.dataMovimentoFinal = QDate(2024, 5, 12);
        // A comparison without a period means the one just before, of equal length: the seven days
        // 6 to 12 May are set against 29 April to 5 May.
        p.secoes.comparacao = desossa::ComparacaoPedida{};
        // The plant's days fall into only two calendar weeks, so four periods reach back past its
        // data; the test still expects all four.
        p.secoes.tendencia = desossa::TendenciaPedida{4, desossa::UnidadePeriodo::Semana};
        return p;
    }
};

// Two runs of the same request: the first is kept open so that its sections and pages can be
// inspected, the second goes through executaRelatorio and is judged by the files it leaves.
TEST_P(SecoesEvolucaoTest, PagesWithChartsFollowTheReportAndDataSetsGoBesideItsFiles)
{
    desossa::ExecucaoRelatorio execucao;
    execucao.executa(pedido());
    const auto* comparacao = execucao.secao<desossa::SecaoComparacao>();
    ASSERT_NE(comparacao, nullptr);
    EXPECT_EQ(comparacao->periodoComparado(), (desossa::Periodo{QDate(2024, 4, 29), QDate(2024, 5, 5)}));
    ASSERT_FALSE(comparacao->linhas().empty());
    const auto* tendencia = execucao.secao<desossa::SecaoTendencia>();
    ASSERT_NE(tendencia, nullptr);
    EXPECT_EQ(tendencia->periodos().size(), 4u);

    const report::PageModel paginas = execucao.paginas();
    // The report's last page is overwritten at each match, while the two chart pages keep their
    // first match; -1 stands for not found.
    int primeiraComparacao = -1, primeiraTendencia = -1, ultimaDoRelatorio = -1;
    for (int p = 0; p < paginas.pageCount(); ++p) {
        if (!paginas.find(p, QStringLiteral("ppTitulo")).empty()) ultimaDoRelatorio = p;
        if (primeiraComparacao < 0 && !paginas.find(p, QStringLiteral("graficoGruposComparacao.barra")).empty())
            primeiraComparacao = p;
        if (primeiraTendencia < 0 && !paginas.find(p, QStringLiteral("graficoTendencia.ponto")).empty())
            primeiraTendencia = p;
    }
    // A chart that never appears stays at -1, which can't be greater than the other index, so
    // these two checks also prove that both charts were drawn.
    EXPECT_GT(primeiraComparacao, ultimaDoRelatorio);
    EXPECT_GT(primeiraTendencia, primeiraComparacao);
    // Each group's standard is marked on its bars, and its difference is signed.
    EXPECT_FALSE(paginas.find(primeiraComparacao, QStringLiteral("graficoGruposComparacao.referencia")).empty());
    for (const report::PageItem* nota :
         paginas.find(primeiraComparacao, QStringLiteral("graficoGruposComparacao.nota")))
        EXPECT_TRUE(nota->text.startsWith(u'+') || nota->text.startsWith(u'-')) << nota->text.toStdString();
    // The whole document is numbered as one.
    const QString ultima = QStringLiteral("Página %1 de %1").arg(paginas.pageCount());
    // One arg call fills both %1 places, so nine pages would give "Página 9 de 9". Finding it
    // among the trend's page numbers shows that the trend closes the document and that the count
    // spans the report too.
    EXPECT_TRUE(paginas.texts(QStringLiteral("paginaTendencia")).contains(ultima));
    execucao.fechaConsultas();

    QTemporaryDir pasta;
    auto comArquivos = pedido();
    // Only the temporary folder itself exists; "saida" has to be created by the run, or opening
    // the files below fails.
    comArquivos.destinos.pastaCsv = pasta.filePath(QStringLiteral("saida"));
    desossa::executaRelatorio(comArquivos);
    for (const char* nome : {"comparacao.csv", "tendencia.csv"}) {
        QFile f(pasta.filePath(QStringLiteral("saida/")) + QLatin1String(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        const QList<QByteArray> linhas = f.readAll().split('\n');
        // If the file ends in a newline, split adds an empty last piece: a header and one row
        // would give 3, so more than 3 needs at least two rows of data.
        EXPECT_GT(linhas.size(), 3) << nome;
        EXPECT_TRUE(linhas.front().startsWith("NIVEL,OPERACAO,TIPO_PROCESSO,CODIGO_FAMILIA")) << nome;
    }
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(SecoesEvolucaoTest);

// Input the host program refuses before it opens the database: exit code 2 and one line.
TEST(OpcoesEvolucaoHost, MalformedOrContradictoryChoicesAreRefused)
{
    // The messages are matched as prefixes, so some stop before the part that varies. 30 February
    // is a bad value because no such date exists, whereas 10 to 4 March has two good dates in the
    // wrong order and is a bad period.
    const struct {
        QStringList argumentos;
        const char* mensagem;
    } casos[] = {
        {{"--comparar-com", "ontem"}, "Valor inválido em --comparar-com: 'ontem'"},
        {{"--comparar-com", "2024-03-10:2024-03-04"}, "Período inválido em --comparar-com"},
        {{"--comparar-com", "2024-02-30:2024-03-04"}, "Valor inválido em --comparar-com"},
        {{"--tendencia", "1"}, "Valor inválido em --tendencia: '1'"},
        {{"--tendencia", "doze"}, "Valor inválido em --tendencia"},
        {{"--tendencia", "12", "--por", "dia"}, "Valor inválido em --por: 'dia'"},
        {{"--por", "mes"}, "--por só vale com --tendencia."},
        {{"--tendencia", "4", "--ordens", "500"}, "--comparar-com e --tendencia tomam todas as ordens"},
    };
    QTemporaryDir pasta;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.argumentos.join(u' ').toStdString());
        QProcess host;
        // The shared arguments name a database file that was never created, so a program that
        // opened it first would not reach the expected message. Arguments go as a list, without a
        // shell, so paths with spaces need no quoting.
        host.start(QStringLiteral(ZEMOR_HOST_PATH),
                   QStringList{"relatorio", "--url", "sqlite:" + pasta.filePath("nenhum"), "--pdf",
                               pasta.filePath("r.pdf"), "--data-inicial", "2024-03-04"} +
                       caso.argumentos);
        // The exit code means something only after the process has ended, hence the assertion
        // before it is read.
        ASSERT_TRUE(host.waitForFinished(60000));
        EXPECT_EQ(host.exitCode(), 2);
        const QString erro = QString::fromUtf8(host.readAllStandardError());
        EXPECT_TRUE(erro.startsWith(QStringLiteral("zemor-host: relatorio: ") + QString::fromUtf8(caso.mensagem)))
            << erro.toStdString();
    }
    // All cases name the same output path, so one check after the loop covers them all.
    EXPECT_FALSE(QFile::exists(pasta.filePath("r.pdf")));
}

}  // namespace
}  // namespace zemor::test
