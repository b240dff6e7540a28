// Sections added after the report: when they are computed, where their pages
// and data sets go, and how the whole document is numbered.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "planta_teste.h"
#include "zemor/db/field.h"
#include "zemor/desossa/execucao/execucao_relatorio.h"
#include "zemor/desossa/secoes/secao_adicional.h"
#include "zemor/test/planilha_lida.h"

namespace zemor::test {
namespace {

using desossa::ContextoSecao;
using desossa::ExecucaoRelatorio;

// A section of one page that says what it found: the raw-material weight of
// the run tables as they were before the run prepared them and after.
class SecaoDeTeste : public desossa::SecaoAdicional {
public:
    void calculaOutrosPeriodos(const ContextoSecao& contexto) override { antes = pesoDaExecucao(contexto); }

    void calcula(const ContextoSecao& contexto) override
    {
        depois = pesoDaExecucao(contexto);
        db::FetchedResult linhas;
        linhas.fields = {db::FieldInfo{QStringLiteral("PESO"), QStringLiteral("PESO"), db::FieldType::Number}};
        linhas.rows = {{QVariant(depois)}};
        dados.openOn(linhas);
    }

    report::PageModel paginas(const report::FillOptions&) override
    {
        report::PageModel m;
        m.paperSize = QSizeF(297, 210);
        m.landscape = true;
        m.fonts = {report::FontSpec{QStringLiteral("Arial"), 20.0, true, false}};
        report::PageItem numero;
        numero.name = QStringLiteral("numeroDaSecao");
        numero.pageVariable = report::PageNofMVariable;
        m.pages.resize(1);
        m.pages[0].items.push_back(numero);
        return m;
    }

    std::vector<desossa::ConjuntoSecao> conjuntos() override { return {{QStringLiteral("secao_teste"), &dados}}; }

    double antes = -1;
    double depois = -1;
    db::Query dados;

private:
    static double pesoDaExecucao(const ContextoSecao& contexto)
    {
        db::Query q(contexto.nomeBanco);
        q.setSql(QStringLiteral("select sum(peso_liquido) from zemor_pesagens_execucao"));
        try {
            q.open();
        } catch (const std::exception&) {
            return 0;  // not written yet on this connection
        }
        return q.value(0).toDouble();
    }
};

class SecoesTest : public PlantaTeste {
protected:
    void SetUp() override
    {
        PlantaTeste::SetUp();
        if (HasFatalFailure()) return;
        execucao.adicionaSecao([] { return std::make_unique<SecaoDeTeste>(); });
    }

    desossa::PedidoRelatorio pedido(const QString& ordens = QStringLiteral("500"))
    {
        desossa::PedidoRelatorio p;
        p.filtros = filtros(ordens);
        return p;
    }

    ExecucaoRelatorio execucao;
};

TEST_P(SecoesTest, ASectionReadsTheRunTablesOnlyOnceTheRunHasWrittenThem)
{
    execucao.executa(pedido());
    const auto* secao = execucao.secao<SecaoDeTeste>();
    ASSERT_NE(secao, nullptr);
    EXPECT_EQ(secao->antes, 0);
    EXPECT_EQ(secao->depois, 200);  // order 500: 120 kg and 80 kg

    // A second run on the same connection makes the section afresh, before its own data.
    execucao.executa(pedido(QStringLiteral("501")));
    EXPECT_EQ(execucao.secao<SecaoDeTeste>()->antes, 200);
    EXPECT_EQ(execucao.secao<SecaoDeTeste>()->depois, 0);
}

TEST_P(SecoesTest, TheSectionsPagesFollowTheReportsAndEveryPageCountsThemAll)
{
    execucao.executa(pedido());
    const report::PageModel documento = execucao.paginas();
    ASSERT_GE(documento.pageCount(), 2);
    const int total = documento.pageCount();
    const QString ultima = QStringLiteral("Página %1 de %1").arg(total);
    EXPECT_EQ(documento.texts(QStringLiteral("numeroDaSecao")), QStringList{ultima});
    // The report's own page footer counts the section's page too.
    bool contaTodas = false;
    for (const report::PageItem& item : documento.pages[0].items)
        if (item.pageVariable == report::PageNofMVariable)
            contaTodas = item.text == QStringLiteral("Página 1 de %1").arg(total);
    EXPECT_TRUE(contaTodas);
    // The section's font joined the document's fonts.
    const report::PageItem& numero = documento.pages.back().items.front();
    EXPECT_EQ(documento.fonts.at(numero.font).points, 20.0);
}

TEST_P(SecoesTest, TheSectionsDataSetsFollowTheReportsInTheFolderAndTheWorkbook)
{
    QTemporaryDir pasta;
    desossa::PedidoRelatorio p = pedido();
    p.destinos.pastaCsv = pasta.filePath(QStringLiteral("saida"));
    p.destinos.planilha = pasta.filePath(QStringLiteral("dados.xlsx"));
    const QStringList arquivos = execucao.executa(p).arquivos;
    EXPECT_TRUE(arquivos.contains(pasta.filePath(QStringLiteral("saida/secao_teste.csv"))));

    QFile csv(pasta.filePath(QStringLiteral("saida/secao_teste.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll(), QByteArray("PESO\r\n200\r\n"));
    const PlanilhaLida planilha = lePlanilha(p.destinos.planilha);
    EXPECT_EQ(planilha.nomes().last(), QStringLiteral("secao_teste"));
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(SecoesTest);

}  // namespace
}  // namespace zemor::test
