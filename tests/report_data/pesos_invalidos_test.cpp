// A weight that is no finite number: the exported and the printed run refuse
// it alike, naming the order and the product, and write nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <string>

#include "planta_teste.h"
#include "zemor/desossa/execucao/pedido_relatorio.h"

namespace zemor::test {
namespace {

class PesosInvalidosTest : public PlantaTeste {};

// Turns the outcome of a run into text: the what() of a std::exception, or "(aceito)" when the run
// returns normally. Two accepted runs would give equal texts, so comparing them does not prove a
// refusal; the search for the order and product does.
std::string recusa(const std::function<void()>& execucao)
{
    try {
        execucao();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(aceito)";
}

TEST_P(PesosInvalidosTest, ExportAndPdfRefuseAWeightThatIsNoNumberNamingOrderAndProduct)
{
    // What each engine keeps: SQLite an infinity, PostgreSQL's NUMERIC a NaN.
    const QString peso = backend() == Backend::SQLite ? QStringLiteral("9e999") : QStringLiteral("'NaN'");
    struct Caso {
        const char* linha;
        const char* nomeia;
    };
    // The order named in the message is the id_tabela_pcp: the first row is weighed into
    // id_ordem_producao 5000, which the plant links to 500. Both rows are dated 2024-03-04, the
    // day filtros() covers.
    const Caso casos[] = {
        {"insert into zemor_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, "
         "id_parametro_lote, data_pesagem, peso) values (30, 5000, 1, 1, '2024-03-04 08:05:00', %1)",
         "pesagens da desossa da ordem de produção 500, produto 1:"},
        {"insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, "
         "codigo_almoxarifado, data_producao, quantidade, peso) values (130, 2, 500, 13, 1, '2024-03-04 10:00:00', 5, "
         "%1)",
         "lotes produzidos da ordem de produção 500, produto 13:"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nomeia);
        exec(QString::fromUtf8(caso.linha).arg(peso));
        QTemporaryDir pasta;
        desossa::PedidoRelatorio exportacao;
        exportacao.filtros = filtros();
        // The folder "saida" does not exist beforehand, so even creating it and leaving it empty
        // would fail the isEmpty() check below.
        exportacao.destinos.pastaCsv = pasta.filePath(QStringLiteral("saida"));
        desossa::PedidoRelatorio relatorio;
        relatorio.filtros = filtros();
        relatorio.destinos.pdf = pasta.filePath(QStringLiteral("relatorio.pdf"));
        const std::string exportado = recusa([&] { desossa::executaRelatorio(exportacao); });
        const std::string impresso = recusa([&] { desossa::executaRelatorio(relatorio); });
        EXPECT_NE(exportado.find(caso.nomeia), std::string::npos) << exportado;
        EXPECT_EQ(impresso, exportado);
        EXPECT_TRUE(QDir(pasta.path()).isEmpty());
        // Both deletes run after each case, and one of them matches no row. Without them the first
        // case's weight would still sit in order 500 during the second case and could be refused
        // in its place.
        exec(QStringLiteral("delete from zemor_pec.pesagem_desossa where id_pesagem_desossa = 30; "
                            "delete from zemor_pcp.lote_entrada where id_lote_entrada = 130"));
    }
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(PesosInvalidosTest);

}  // namespace
}  // namespace zemor::test
