// The contract sub-report query, on both engines.
#include <gtest/gtest.h>

#include <QMap>

#include "planta_teste.h"
#include "zemor/desossa/queries/consultas_relatorio.h"
#include "zemor/desossa/queries/ordens_producao.h"

namespace zemor::test {
namespace {

using desossa::FiltrosRelatorio;

// PICANHA made for two sales orders (REF-A of client 77, REF-B without
// client), ALCATRA without one; a bulk product weighing of OSSO; a 'CSO' stock
// entry of SEBO; a stock entry of AJUSTE that the closing of order 500
// generated.
const char* const contratos = R"sql(
insert into zemor_fin.cliente (codigo_cliente, razao_social) values (77, 'CLIENTE A');
insert into zemor_ven.ordem_venda (id_ordem_venda, codigo_empresa, codigo_cliente, numero_referencia_frigorifico) values (1, 1, 77, 'REF-A');
insert into zemor_ven.ordem_venda (id_ordem_venda, codigo_empresa, codigo_cliente, numero_referencia_frigorifico) values (2, 1, null, 'REF-B');
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, id_ordem_venda, data_producao, quantidade, peso) values (101, 2, 500, 11, 1, '2024-03-04 10:00:00', 10, 30);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, id_ordem_venda, data_producao, quantidade, peso) values (106, 2, 500, 11, 2, '2024-03-04 10:00:00', 2, 6);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, data_producao, quantidade, peso) values (102, 2, 500, 12, '2024-03-04 10:00:00', 5, 20);
insert into zemor_pcp.pesagem_produto (id_pesagem_produto, codigo_empresa, id_linha_producao, id_parametro_lote, sequencial_produto, data_movimento, quantidade_pecas, peso) values (1, 1, 10, 2, 21, '2024-03-04 15:00:00', 3, 9);
insert into zemor_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia, tipo_grupo, apuracao_rendimento, rendimento_padrao, codigo_tipo_movimentacao) values (41, 401.1, 'SEBO', 1, 'S', 'M', 0, 5);
insert into zemor_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia, tipo_grupo, apuracao_rendimento, rendimento_padrao) values (42, 402.1, 'AJUSTES', 1, 'S', 'M', 0);
insert into zemor_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo, codigo_material, tipo_classificacao) values (22, 3002, 'SEBO', 41, 900, 'CSO');
insert into zemor_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo, codigo_material) values (23, 3003, 'AJUSTE', 42, 901);
insert into zemor_mat.conta_corrente_estoque (sequencial_material, codigo_empresa, codigo_almoxarifado, codigo_material, operacao, codigo_tipo_movimentacao, data_saldo, quantidade, quantidade2) values (1, 1, 1, 900, 'E', 5, '2024-03-04 10:00:00', 12.5, 0);
insert into zemor_mat.conta_corrente_estoque (sequencial_material, codigo_empresa, codigo_almoxarifado, codigo_material, operacao, codigo_tipo_movimentacao, data_saldo, quantidade, quantidade2) values (3, 1, 1, 900, 'E', 6, '2024-03-04 10:00:00', 99, 0);
insert into zemor_mat.conta_corrente_estoque (sequencial_material, codigo_empresa, codigo_almoxarifado, codigo_material, operacao, data_saldo, quantidade, quantidade2) values (2, 1, 1, 901, 'E', '2024-03-04 20:00:00', 4, 1);
insert into zemor_ven.conta_corrente_produto (sequencial_conta_corrente, conta_corrente_estoque, id_tabela_pcp, sequencial_produto) values (1, 2, 500, 23);
insert into zemor_pcp.tabela_pcp_rendimento (id_tabela_pcp_rendimento, id_tabela_pcp, id_grupo, rendimento_padrao, peso_materia_prima, sequencial_conta_corrente) values (1, 500, 42, 0, 0, 1)
)sql";

// Adds the rows of contratos to the plant of PlantaTeste. The weights differ from record to
// record, so a test can tell by the number which one reached the output: 30 and 6 kg from lots of
// PICANHA, 9 kg from the product weighing, 12.5 and 4 kg from the stock ledger.
class SubRelatorioContratoTest : public PlantaTeste {
protected:
    void SetUp() override
    {
        PlantaTeste::SetUp();
        // A fatal assertion leaves just the function it stands in, so the base SetUp can fail and
        // still return here. The check keeps the inserts from running against a plant that was not
        // built.
        if (!HasFatalFailure()) exec(QString::fromUtf8(contratos));
    }

    // Takes the filters by value, so switching the flag on leaves the caller's copy alone. What
    // comes back is the query object held by consultas, not a copy of its rows.
    db::Query& abre(FiltrosRelatorio f)
    {
        f.quebraContratoVendaExportacao = true;
        return abreSaida(f);
    }
};

TEST_P(SubRelatorioContratoTest, OneProductForTwoSalesOrdersGivesTwoRows)
{
    db::Query& q = abre(filtros());
    // Compares addresses: the flag must lead to the contract query itself, not to Q_SubRelatorio,
    // whose columns partly have the same names.
    ASSERT_EQ(&q, &consultas.Q_SubRelatorioContrato());
    ASSERT_EQ(q.fieldCount(), 86);
    // Index 11 counts from zero, so this pins the twelfth column. PostgreSQL folds unquoted names
    // to lower case, hence toUpper().
    EXPECT_EQ(q.fieldInfo(11).name.toUpper(), QStringLiteral("NUMERO_REFERENCIA_FRIGORIFICO"));
    QStringList picanha;
    for (int r = 0; r < q.rowCount(); ++r)
        if (q.valueAt(r, q.fieldIndex("DESCRICAO_PRODUTO")).toString() == QStringLiteral("PICANHA"))
            picanha << q.valueAt(r, q.fieldIndex("NUMERO_REFERENCIA_FRIGORIFICO")).toString() + u'|' +
                           q.valueAt(r, q.fieldIndex("CLIENTE")).toString() + u'|' +
                           QString::number(q.valueAt(r, q.fieldIndex("PESO")).toDouble());
    // Lots 101 and 106 hold the same product for different sales orders, so 30 and 6 kg must not
    // merge into 36. Sales order 2 has no client, which leaves the middle part empty. Comparing
    // the whole list also pins the row order.
    EXPECT_EQ(picanha, (QStringList{"REF-A|77-CLIENTE A|30", "REF-B||6"}));
    const int alcatra = linha(q, "DESCRICAO_PRODUTO", "ALCATRA");
    EXPECT_EQ(q.valueAt(alcatra, q.fieldIndex("NUMERO_REFERENCIA_FRIGORIFICO")).toString(), QString());
    EXPECT_EQ(q.valueAt(alcatra, q.fieldIndex("CLIENTE")).toString(), QString());
}

// Kept out of contratos because just the two tests that choose order 600 need it.
const char* const pesagemReprocesso =
    "insert into zemor_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, "
    "id_parametro_lote, data_pesagem, peso) values (20, 6000, 1, 1, '2024-03-04 12:00:00', 40)";

// The two SEBO entries of material 900 share day and operation but differ in movement type: 5, as
// in group 41, and 6. A row that took in both would read 111.5 instead of 12.5.
TEST_P(SubRelatorioContratoTest, ProductWeighingsAndStockEntriesCountWithoutAnOrder)
{
    // The reprocess order 600 has neither lots nor the stock entries booked
    // to an order or the closing entry: only what was recorded without an
    // order appears, under the one chosen order of its day.
    exec(QString::fromUtf8(pesagemReprocesso));
    db::Query& q = abre(filtros(QStringLiteral("600")));
    ASSERT_EQ(consultas.Q_Relatorio().value("OPERACAO").toString(), QStringLiteral("R"));
    EXPECT_DOUBLE_EQ(numero(q, linha(q, "DESCRICAO_PRODUTO", "OSSO"), "PESO"), 9.0);
    EXPECT_DOUBLE_EQ(numero(q, linha(q, "DESCRICAO_PRODUTO", "OSSO"), "PECAS"), 3.0);
    EXPECT_DOUBLE_EQ(numero(q, linha(q, "DESCRICAO_PRODUTO", "SEBO"), "PESO"), 12.5);
    for (int r = 0; r < q.rowCount(); ++r)
        EXPECT_NE(q.valueAt(r, q.fieldIndex("DESCRICAO_PRODUTO")).toString(), QStringLiteral("AJUSTE"));
}

TEST_P(SubRelatorioContratoTest, WhatWasRecordedWithoutAnOrderCountsOnceUnderTheFirstOrderOfItsDay)
{
    // Orders 500 (production) and 600 (reprocess) share company, day, line
    // and family: the product weighing of OSSO and the 'CSO' entry of SEBO
    // count under 500, and not again under the reprocess.
    exec(QString::fromUtf8(pesagemReprocesso));
    FiltrosRelatorio f = filtros(QStringLiteral("500\n600"));
    // The test needs one sub-report per operation, so it makes the calls itself instead of using
    // abre(): prepare the orders, open the master, then open the sub-report on a master row. The
    // same f serves each pass; the master's current row is what makes the results differ.
    f.quebraContratoVendaExportacao = true;
    desossa::PreparaOrdensProducao(f);
    consultas.abreRelatorio(f);
    db::Query& principal = consultas.Q_Relatorio();
    QMap<QString, double> osso, sebo;  // weight per operation
    for (principal.first(); !principal.eof(); principal.next()) {
        const QString operacao = principal.value(QStringLiteral("OPERACAO")).toString();
        // The first master row of an operation stands for it. Without the skip, a later row of the
        // same operation would reset the sums below and replace them.
        if (osso.contains(operacao)) continue;
        consultas.AbreSubRelatorio(f);
        db::Query& q = consultas.Q_SubRelatorioContrato();
        // Starting both at zero gives an operation without such rows an entry of 0.0, which the
        // expected maps ask for under R.
        osso[operacao] = sebo[operacao] = 0;
        for (int r = 0; r < q.rowCount(); ++r) {
            const QString produto = q.valueAt(r, q.fieldIndex("DESCRICAO_PRODUTO")).toString();
            const double peso = q.valueAt(r, q.fieldIndex("PESO")).toDouble();
            // Adds up all matching rows rather than reading the first, so a weighing that came out
            // twice would show as 18.
            if (produto == QStringLiteral("OSSO")) osso[operacao] += peso;
            if (produto == QStringLiteral("SEBO")) sebo[operacao] += peso;
        }
    }
    EXPECT_EQ(osso, (QMap<QString, double>{{QStringLiteral("P"), 9.0}, {QStringLiteral("R"), 0.0}}));
    EXPECT_EQ(sebo, (QMap<QString, double>{{QStringLiteral("P"), 12.5}, {QStringLiteral("R"), 0.0}}));
}

// AJUSTE reaches the closing by a chain of keys: the yield row of order 500 points to product
// ledger row 1, which points to stock entry 2 of 4 kg. The second opening reuses the master that
// abre() left open.
TEST_P(SubRelatorioContratoTest, ClosingEntriesCountHereButNotInThePlainOutput)
{
    db::Query& q = abre(filtros());
    EXPECT_DOUBLE_EQ(numero(q, linha(q, "DESCRICAO_PRODUTO", "AJUSTE"), "PESO"), 4.0);

    FiltrosRelatorio plano = filtros();
    consultas.AbreSubRelatorio(plano);
    db::Query& p = consultas.Q_SubRelatorio();
    for (int r = 0; r < p.rowCount(); ++r)
        EXPECT_NE(p.valueAt(r, p.fieldIndex("DESCRICAO_PRODUTO")).toString(), QStringLiteral("AJUSTE"));
}

TEST_P(SubRelatorioContratoTest, KilogramVariationsUseTheRowsOwnWeights)
{
    db::Query& q = abre(filtros());
    // Looks the row up by reference because PICANHA has two rows here.
    const int r = linha(q, "NUMERO_REFERENCIA_FRIGORIFICO", "REF-A");
    const double peso = numero(q, r, "PESO");
    // RENDIMENTO 15, weighted standard 10 x 30 / 56 (the group's three rows)
    EXPECT_DOUBLE_EQ(numero(q, r, "VARIACAO_PRODUTO_PERCENTUAL"), 9.643);
    // The base is the row's own 30 kg: 9.643 x 30 / 100 = 2.8929 kg. The plain query takes the 200
    // kg of raw material instead, as SubRelatorioTest shows.
    EXPECT_NEAR(numero(q, r, "VARIACAO_PRODUTO_KG"), 9.643 * peso / 100, 1e-9);
    // Group and type variations use their own total weights. Both sides come from the same row, so
    // this checks the relation between the columns, not the amounts.
    EXPECT_NEAR(numero(q, r, "VARIACAO_GRUPO_KG"),
                numero(q, r, "VARIACAO_GRUPO_PERCENTUAL") * numero(q, r, "PESO_TOTAL_GRUPO") / 100, 1e-9);
    EXPECT_NEAR(numero(q, r, "VARIACAO_TIPO_KG"),
                numero(q, r, "VARIACAO_TIPO_PERCENTUAL") * numero(q, r, "PESO_TOTAL_TIPO") / 100, 1e-9);
    EXPECT_DOUBLE_EQ(numero(q, r, "PESO_PROD_COND_TOTAL_ENT"), 200.0);
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(SubRelatorioContratoTest);

}  // namespace
}  // namespace zemor::test
