// The analysis as a section of the run: its pages after the report's, its data
// sets in the export, and the host's "verificar" for schedulers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "execucao_limpa.h"
#include "planta_teste.h"
#include "zemor/desossa/analise/secao_analise.h"
#include "zemor/desossa/execucao/execucao_relatorio.h"
#include "zemor/report/renderers.h"

namespace zemor::test {
namespace {

class SecaoAnaliseTest : public PlantaTeste {
protected:
    void SetUp() override
    {
        PlantaTeste::SetUp();
        if (!HasFatalFailure()) exec(QString::fromUtf8(execucaoLimpa));
    }

    desossa::PedidoRelatorio pedido(bool analise)
    {
        desossa::PedidoRelatorio p;
        p.filtros = filtros();
        p.secoes.analise = analise;
        return p;
    }

    static QByteArray bytes(const QString& caminho)
    {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        return f.readAll();
    }

    QTemporaryDir pasta;
};

TEST_P(SecaoAnaliseTest, BalanceAndChecksPagesFollowTheReportsOwn)
{
    desossa::ExecucaoRelatorio semAnalise;
    semAnalise.executa(pedido(false));
    const int paginasDoRelatorio = semAnalise.paginas().pageCount();
    semAnalise.fechaConsultas();

    desossa::ExecucaoRelatorio execucao;
    execucao.executa(pedido(true));
    const report::PageModel paginas = execucao.paginas();
    ASSERT_EQ(paginas.pageCount(), paginasDoRelatorio + 2);
    const QString texto = report::dumpPageModel(paginas);
    EXPECT_TRUE(texto.contains(QStringLiteral("Rendimento Desossa - Balanço")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Perda real")));
    EXPECT_TRUE(texto.contains(QStringLiteral("4,000")));  // the loss, kg
    EXPECT_TRUE(texto.contains(QStringLiteral("Nenhuma verificação encontrou")));
    // Numbered over the whole document.
    EXPECT_TRUE(texto.contains(QStringLiteral("Página %1 de %1").arg(paginasDoRelatorio + 2)));
    ASSERT_NE(execucao.secao<desossa::SecaoAnalise>(), nullptr);
    EXPECT_TRUE(execucao.secao<desossa::SecaoAnalise>()->verificacoes().empty());
    execucao.fechaConsultas();
}

TEST_P(SecaoAnaliseTest, TheExportWritesBalanceAndChecksAfterTheReportsDataSets)
{
    exec(QStringLiteral("insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, "
                        "sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso)"
                        " values (150, 2, 500, 21, 1, '2024-03-04 10:00:00', 1, 10)"));
    desossa::PedidoRelatorio p = pedido(true);
    p.destinos.pastaCsv = pasta.filePath(QStringLiteral("csv"));
    const desossa::ResultadoRelatorio r = desossa::executaRelatorio(p);
    ASSERT_GE(r.arquivos.size(), 3);
    EXPECT_TRUE(r.arquivos.at(r.arquivos.size() - 2).endsWith(QStringLiteral("/balanco.csv")));
    EXPECT_TRUE(r.arquivos.last().endsWith(QStringLiteral("/verificacoes.csv")));

    const QList<QByteArray> balanco = bytes(p.destinos.pastaCsv + QStringLiteral("/balanco.csv")).split('\n');
    EXPECT_EQ(balanco.at(0).trimmed(), QByteArray("BLOCO,TITULO,NIVEL,OPERACAO,TIPO_PROCESSO,CODIGO_FAMILIA,"
                                                  "NOME_FAMILIA,ORDEM,SENTIDO,ITEM,GRUPO_PAI,PECAS,PESO,PERCENTUAL"));
    EXPECT_TRUE(bytes(p.destinos.pastaCsv + QStringLiteral("/balanco.csv"))
                    .contains(QByteArray("Perda,Perda real,,,-6,-3")));
    const QByteArray verificacoes = bytes(p.destinos.pastaCsv + QStringLiteral("/verificacoes.csv"));
    EXPECT_TRUE(verificacoes.contains("erro,SAIDA_ACIMA_ENTRADA,")) << verificacoes.toStdString();
    EXPECT_TRUE(verificacoes.contains("erro,PERDA_NEGATIVA,"));
    // The run hands the findings to a caller without pages too.
    ASSERT_FALSE(r.verificacoes.empty());
    EXPECT_EQ(r.verificacoes.front().severidade, QStringLiteral("erro"));
    EXPECT_EQ(r.verificacoes.front().ordens, QStringLiteral("500"));
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(SecaoAnaliseTest);

// "zemor-host verificar", as a scheduler runs it: the exit code says whether
// the figures can be trusted.
class VerificarTest : public SecaoAnaliseTest {
protected:
    struct Saida {
        int codigo = -1;
        QByteArray saida, erro;
    };
    Saida roda(const QStringList& argumentos, const QString& url)
    {
        QProcess host;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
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
    exec(QStringLiteral("insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, "
                        "sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso)"
                        " values (150, 2, 500, 21, 1, '2024-03-04 10:00:00', 1, 10)"));
    const Saida comErro = roda(filtros, url());
    EXPECT_EQ(comErro.codigo, 3) << comErro.erro.toStdString();
    const QList<QByteArray> linhas = comErro.saida.split('\n');
    ASSERT_GE(linhas.size(), 2);
    EXPECT_TRUE(linhas.at(0).startsWith("SEVERIDADE")) << comErro.saida.toStdString();
    EXPECT_TRUE(comErro.saida.contains("SAIDA_ACIMA_ENTRADA"));
    EXPECT_TRUE(comErro.saida.contains("500"));

    // Refused input and a failure keep the codes of every command.
    EXPECT_EQ(roda({"--data-inicial", "2024-13-04"}, url()).codigo, 2);
    EXPECT_EQ(roda({"--empresa", "1", "--data-inicial", "2024-03-04", "--ordens", "5x0"}, url()).codigo, 2);
    const Saida falha = roda(filtros, QStringLiteral("sqlite:") + pasta.filePath(QStringLiteral("nenhum")));
    EXPECT_EQ(falha.codigo, 1) << falha.erro.toStdString();
    EXPECT_TRUE(falha.erro.startsWith("zemor-host: verificar: ")) << falha.erro.toStdString();
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(VerificarTest);

}  // namespace
}  // namespace zemor::test
