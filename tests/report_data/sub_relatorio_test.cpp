// The products sub-report query, on both engines.
#include <gtest/gtest.h>

#include "planta_teste.h"
#include "zemor/desossa/queries/consultas_relatorio.h"
#include "zemor/desossa/queries/ordens_producao.h"

namespace zemor::test {
namespace {

using desossa::FiltrosRelatorio;

// Order 500 made PICANHA 30 kg and ALCATRA 20 kg (group 101.1), PATINHO 24 kg
// (101.2), RETALHO 10 kg (102.1, no raw-material mapping) and OSSO 30 kg
// (by-product 201.1), out of 200 kg of raw material.
const char* const producao = R"sql(
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (101, 2, 500, 11, 1, '2024-03-04 10:00:00', 10, 30);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (102, 2, 500, 12, 1, '2024-03-04 10:00:00', 5, 20);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (103, 2, 500, 13, 1, '2024-03-04 10:00:00', 4, 24);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (104, 2, 500, 14, 1, '2024-03-04 10:00:00', 2, 10);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (105, 2, 500, 21, 1, '2024-03-04 10:00:00', 1, 30)
)sql";

// Opens the sub-report with the filters as filtros() gives them, without the contract break. The
// lots of producao are the common ground of the expected numbers; a test that needs more records,
// or fewer, changes the tables with exec() before it opens the query.
class SubRelatorioTest : public PlantaTeste {
protected:
    void SetUp() override
    {
        PlantaTeste::SetUp();
        // Skips the inserts when the base set-up has failed fatally, since control returns here
        // even then.
        if (!HasFatalFailure()) exec(QString::fromUtf8(producao));
    }
};

// Guards against raw material being added once per output group. Counted three times, the 200 kg
// would become 600 and the yield of PICANHA would drop from 30 / 200 = 15 % to 5 %.
TEST_P(SubRelatorioTest, RawMaterialOfThreeGroupsCountsOnceInTheFamilyTotal)
{
    db::Query& q = abreSaida(filtros());
    ASSERT_EQ(q.fieldCount(), 83);
    const int picanha = linha(q, "DESCRICAO_PRODUTO", "PICANHA");
    EXPECT_DOUBLE_EQ(numero(q, picanha, "PESO_TOTAL_ENT"), 200.0);
    EXPECT_DOUBLE_EQ(numero(q, picanha, "QUANTIDADE_TOTAL_ENT"), 2.0);
    EXPECT_DOUBLE_EQ(numero(q, picanha, "PESO_GP_ENT"), 200.0);
    EXPECT_DOUBLE_EQ(numero(q, picanha, "RENDIMENTO_CORTE"), 15.0);
    EXPECT_DOUBLE_EQ(numero(q, picanha, "RENDIMENTO"), 15.0);
    // Adds up the five lots, by-product included: 30 + 20 + 24 + 10 + 30.
    EXPECT_DOUBLE_EQ(numero(q, picanha, "PESO_TOTAL_PRODUCAO"), 114.0);
    // The leading blank is part of the expected text, so a trimmed or differently padded code
    // fails here.
    EXPECT_EQ(q.valueAt(picanha, q.fieldIndex("CODIGO_GRUPO")).toString(), QStringLiteral(" 101.1"));
    EXPECT_EQ(q.valueAt(picanha, q.fieldIndex("DESCRICAO_GRUPO_PAI")).toString(), QStringLiteral("CORTES"));
    EXPECT_EQ(q.valueAt(picanha, q.fieldIndex("QTDE_GRUPOS")).toLongLong(), 2);
    const int osso = linha(q, "DESCRICAO_PRODUTO", "OSSO");
    EXPECT_DOUBLE_EQ(numero(q, osso, "PESO_GP_ENT"), 200.0);
    EXPECT_DOUBLE_EQ(numero(q, osso, "RENDIMENTO"), 15.0);  // by-products: against the whole input
    EXPECT_EQ(q.valueAt(osso, q.fieldIndex("TIPO")).toString(), QStringLiteral("SUB-PRODUTO"));
}

TEST_P(SubRelatorioTest, AGroupWithoutMappingDividesByTheFamilyTotal)
{
    db::Query& q = abreSaida(filtros());
    const int retalho = linha(q, "DESCRICAO_PRODUTO", "RETALHO");
    // The missing mapping must stay visible as null in the group's own input, while the yield
    // falls back on the family total: 10 / 200 = 5 %. Dividing by the null would make the yield
    // null as well.
    EXPECT_TRUE(q.valueAt(retalho, q.fieldIndex("PESO_GP_ENT")).isNull());
    EXPECT_DOUBLE_EQ(numero(q, retalho, "RENDIMENTO_CORTE"), 5.0);
}

TEST_P(SubRelatorioTest, TheFamilyTotalStandsAlsoWhenNoOutputGroupIsMapped)
{
    // Has to run before abreSaida(), so that the query meets an empty mapping. The total and the
    // yield must still match those of the mapped plant, which shows that neither depends on a row
    // in this table.
    exec(QStringLiteral("delete from zemor_pcp.grupo_materia_prima"));
    db::Query& q = abreSaida(filtros());
    const int picanha = linha(q, "DESCRICAO_PRODUTO", "PICANHA");
    EXPECT_DOUBLE_EQ(numero(q, picanha, "PESO_TOTAL_ENT"), 200.0);
    EXPECT_DOUBLE_EQ(numero(q, picanha, "RENDIMENTO_CORTE"), 15.0);
}

// Lot 110 is a 3 kg leftover of PICANHA made under order 500 and weighed in again under 5010, an
// entry that counts for order 501. The product weight is lots plus leftovers made minus leftovers
// consumed: both orders give 30 + 3 - 3 = 30, order 500 alone 33, and order 501 alone -3, a
// negative row that must not be dropped.
TEST_P(SubRelatorioTest, ALeftoverMadeAndConsumedByChosenOrdersNetsOut)
{
    exec(QStringLiteral("insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, "
                        "sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso)"
                        " values (110, 3, 500, 11, 1, '2024-03-04 11:00:00', 1, 3);"
                        "insert into zemor_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, "
                        "sequencial_produto, id_parametro_lote, id_lote_entrada, data_pesagem, peso)"
                        " values (10, 5010, 11, 3, 110, '2024-03-04 12:00:00', 3);"
                        "insert into zemor_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, "
                        "sequencial_produto, id_parametro_lote, data_pesagem, peso)"
                        " values (11, 5010, 1, 1, '2024-03-04 12:00:00', 50)"));
    struct Caso {
        const char* ordens;
        double peso, sobraPeriodo, sobraAnterior;
    };
    for (const Caso& c : {Caso{"500\n501", 30, 3, 3}, Caso{"500", 33, 3, 0}, Caso{"501", -3, 0, 3}}) {
        // Names the order list in a failure message; otherwise the three passes would look alike.
        SCOPED_TRACE(c.ordens);
        db::Query& q = abreSaida(filtros(QString::fromUtf8(c.ordens)));
        const int picanha = linha(q, "DESCRICAO_PRODUTO", "PICANHA");
        EXPECT_DOUBLE_EQ(numero(q, picanha, "PESO"), c.peso);
        EXPECT_DOUBLE_EQ(numero(q, picanha, "PESO_SOBRA_PERIODO"), c.sobraPeriodo);
        EXPECT_DOUBLE_EQ(numero(q, picanha, "PESO_SOBRA_ANTERIOR"), c.sobraAnterior);
    }
}

// Both extra lots carry the cancelled flag, so the date of cancelling decides, not the flag. Lot
// 121, cancelled the day after, adds its 5 kg to the 24 of lot 103; lot 120 would raise the sum to
// 36.
TEST_P(SubRelatorioTest, ALotCancelledOnItsProductionDayIsLeftOutOneCancelledLaterCounts)
{
    exec(QStringLiteral(
        "insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, "
        "codigo_almoxarifado, data_producao, quantidade, peso, cancelado, data_cancelamento)"
        " values (120, 2, 500, 13, 1, '2024-03-04 06:00:00', 1, 7, 1, '2024-03-04 18:00:00');"
        "insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, "
        "codigo_almoxarifado, data_producao, quantidade, peso, cancelado, data_cancelamento)"
        " values (121, 2, 500, 13, 1, '2024-03-04 06:00:00', 1, 5, 1, '2024-03-05 08:00:00')"));
    db::Query& q = abreSaida(filtros());
    const int patinho = linha(q, "DESCRICAO_PRODUTO", "PATINHO");
    EXPECT_DOUBLE_EQ(numero(q, patinho, "PESO"), 29.0);
    // Counts lots, not their quantidade: lots 103 and 121 make 2, whereas their quantities, 4 and
    // 1, would make 5.
    EXPECT_DOUBLE_EQ(numero(q, patinho, "CAIXAS"), 2.0);
}

TEST_P(SubRelatorioTest, StockEntriesOfTheListedOrdersCountOnceAndFollowTheListFromRunToRun)
{
    // Group 401.1 is measured by stock. Ledger entry 1 (12.5 kg) is booked to
    // order 500 under SEBO and SEBO EXTRA, entry 2 (7 kg) to order 501, which
    // weighed raw material too; entry 3 is the closing of order 500 and entry 4
    // an exit.
    exec(QStringLiteral(
        "insert into zemor_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto,"
        " id_parametro_lote, data_pesagem, peso) values (11, 5010, 1, 1, '2024-03-04 12:00:00', 50);"
        "insert into zemor_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia, tipo_grupo, apuracao_rendimento,"
        " rendimento_padrao) values (41, 401.1, 'SEBOS', 1, 'S', 'M', 0);"
        "insert into zemor_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo, codigo_material)"
        " values (22, 3002, 'SEBO', 41, 900);"
        "insert into zemor_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo, codigo_material)"
        " values (24, 3004, 'SEBO EXTRA', 41, 900);"
        "insert into zemor_mat.conta_corrente_estoque (sequencial_material, codigo_empresa, codigo_almoxarifado,"
        " codigo_material, operacao, data_saldo, quantidade, quantidade2) values"
        " (1, 1, 1, 900, 'E', '2024-03-04 10:00:00', 12.5, 2), (2, 1, 1, 900, 'E', '2024-03-04 11:00:00', 7, 1),"
        " (3, 1, 1, 900, 'E', '2024-03-04 20:00:00', 99, 0), (4, 1, 1, 900, 'S', '2024-03-04 12:00:00', 50, 0);"
        "insert into zemor_ven.conta_corrente_produto (sequencial_conta_corrente, conta_corrente_estoque, id_tabela_pcp,"
        " sequencial_produto) values (1, 1, 500, 22), (2, 1, 500, 24), (3, 2, 501, 22), (4, 3, 500, 22), (5, 4, 500, 22);"
        "insert into zemor_pcp.tabela_pcp_rendimento (id_tabela_pcp_rendimento, id_tabela_pcp, id_grupo,"
        " rendimento_padrao, peso_materia_prima, sequencial_conta_corrente) values (1, 500, 41, 0, 0, 4)"));
    // The weight comes from quantidade and the pieces from quantidade2 of the ledger: 12.5 + 7 =
    // 19.5 kg and 2 + 1 = 3 pieces for both orders. The last case repeats the first after the
    // longer list, so a result or parameter left over from the run before would show.
    struct Caso {
        const char* ordens;
        double peso, pecas;
    };
    // One set of queries for every list, as a form runs them one after the other.
    for (const Caso& c : {Caso{"500", 12.5, 2}, Caso{"501", 7, 1}, Caso{"500\n501", 19.5, 3}, Caso{"500", 12.5, 2}}) {
        SCOPED_TRACE(c.ordens);
        db::Query& q = abreSaida(filtros(QString::fromUtf8(c.ordens)));
        const int sebo = linha(q, "DESCRICAO_PRODUTO", "SEBO");
        EXPECT_DOUBLE_EQ(numero(q, sebo, "PESO"), c.peso);
        EXPECT_DOUBLE_EQ(numero(q, sebo, "PECAS"), c.pecas);
        // Entry 1 is linked to two products of the same material. A second row for SEBO EXTRA
        // would count its 12.5 kg twice, so the name may not turn up in any row.
        for (int r = 0; r < q.rowCount(); ++r)
            EXPECT_NE(q.valueAt(r, q.fieldIndex("DESCRICAO_PRODUTO")).toString(), QStringLiteral("SEBO EXTRA"));
    }
}

TEST_P(SubRelatorioTest, StandardAndComplementaryGroupsAndTheNullVariation)
{
    db::Query& q = abreSaida(filtros());
    // PADRAO and COMPLEMENTAR are rows without a product: they weigh nothing and are found by
    // group name. They are the two empty names at the end of the lists in the ordering test.
    const int padrao = linha(q, "GRUPO", "PADRAO");
    EXPECT_EQ(q.valueAt(padrao, q.fieldIndex("ORDENA_GRUPO")).toLongLong(), 1);
    EXPECT_DOUBLE_EQ(numero(q, padrao, "RENDIMENTO"), 12.5);
    EXPECT_DOUBLE_EQ(numero(q, padrao, "PESO"), 0.0);
    EXPECT_DOUBLE_EQ(numero(q, padrao, "RENDIMENTO_PONDERADO_PRODUTO"), 0.0);
    EXPECT_DOUBLE_EQ(numero(q, padrao, "VARIACAO_PRODUTO_PERCENTUAL"), 0.0);
    const int complementar = linha(q, "GRUPO", "COMPLEMENTAR");
    EXPECT_EQ(q.valueAt(complementar, q.fieldIndex("ORDENA_GRUPO")).toLongLong(), 2);
    EXPECT_DOUBLE_EQ(numero(q, complementar, "RENDIMENTO"), 0.0);
    EXPECT_DOUBLE_EQ(numero(q, complementar, "PESO"), 0.0);
    // RETALHO has no standard yield: no variation, not a zero one.
    const int retalho = linha(q, "DESCRICAO_PRODUTO", "RETALHO");
    EXPECT_TRUE(q.valueAt(retalho, q.fieldIndex("VARIACAO_PRODUTO_PERCENTUAL")).isNull());
    const int picanha = linha(q, "DESCRICAO_PRODUTO", "PICANHA");
    EXPECT_DOUBLE_EQ(numero(q, picanha, "VARIACAO_PRODUTO_PERCENTUAL"), 9.0);  // 15 - 10 x 30/50
    // Kilograms are taken on the raw material, not on the product's 30 kg: 9 % of 200 is 18 kg.
    EXPECT_NEAR(numero(q, picanha, "VARIACAO_PRODUTO_KG"), 9.0 * 200 / 100, 1e-9);
}

TEST_P(SubRelatorioTest, WeightingWithinTheGroupOrWithinTheParentGroup)
{
    FiltrosRelatorio f = filtros();
    db::Query& q = abreSaida(f);
    int picanha = linha(q, "DESCRICAO_PRODUTO", "PICANHA");
    // PICANHA's share of its group with ALCATRA: standard 10 x 30 / 50 = 6.
    EXPECT_DOUBLE_EQ(numero(q, picanha, "RENDIMENTO_PONDERADO_PRODUTO"), 6.0);
    EXPECT_DOUBLE_EQ(numero(q, picanha, "RENDIMENTO_PONDERADO_GRUPO"), 14.0);  // 10 x 30/50 + 20 x 20/50

    f.metodoRendimentoPonderado = 1;
    // Only the sub-report is opened again; the master stays as abreSaida() left it. q refers to
    // the same query object and now holds the new result, so the row is looked up afresh.
    consultas.AbreSubRelatorio(f);
    picanha = linha(q, "DESCRICAO_PRODUTO", "PICANHA");
    // The divisor is now the parent group's 74 kg, 30 + 20 + 24, which brings in PATINHO from
    // group 101.2. This share is compared unrounded, about 4.054, while the parent's total below
    // is expected at three decimals.
    EXPECT_NEAR(numero(q, picanha, "RENDIMENTO_PONDERADO_PRODUTO"), 300.0 / 74, 1e-9);
    EXPECT_DOUBLE_EQ(numero(q, picanha, "RENDIMENTO_PONDERADO_GRUPO_PAI"), 15.946);  // (300 + 400 + 480) / 74
}

TEST_P(SubRelatorioTest, OrderByCodeOrByDescriptionOnlyMovesProductsInsideAGroup)
{
    // Reads the names in row order and keeps the empty ones, so the position of the rows without a
    // product is checked too.
    auto ordem = [](db::Query& q) {
        QStringList produtos;
        for (int r = 0; r < q.rowCount(); ++r) produtos << q.valueAt(r, q.fieldIndex("DESCRICAO_PRODUTO")).toString();
        return produtos;
    };
    FiltrosRelatorio f = filtros();
    db::Query& q = abreSaida(f);
    EXPECT_EQ(ordem(q), (QStringList{"PICANHA", "ALCATRA", "PATINHO", "RETALHO", "OSSO", "", ""}));
    f.ordemProdutos = desossa::OrdemProdutos::PorOrdemAlfabetica;
    consultas.AbreSubRelatorio(f);
    // PICANHA and ALCATRA change places inside group 101.1. A sort across groups would put OSSO
    // and PATINHO between them, so their unchanged places show that the group still comes first.
    EXPECT_EQ(ordem(q), (QStringList{"ALCATRA", "PICANHA", "PATINHO", "RETALHO", "OSSO", "", ""}));
}

// TEST_P only defines the tests; this line creates the runs, one per engine. Both get the same
// expected numbers, so a query that behaves differently on one of them fails there.
ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(SubRelatorioTest);

}  // namespace
}  // namespace zemor::test
