// Production-order preparation and the raw-material query, on both engines.
#include <gtest/gtest.h>

#include "planta_teste.h"
#include "zemor/desossa/queries/consultas_relatorio.h"
#include "zemor/desossa/queries/ordens_producao.h"

namespace zemor::test {
namespace {

using desossa::ConsultasRelatorio;
using desossa::FiltrosRelatorio;

// Checks the two steps behind the report's figures: writing the chosen production orders into a
// key table, and the queries that read their weighings through it. Most tests add rows to the base
// database, prepare the orders, open the main query and compare its columns, so preparation has to
// come before opening. The key table belongs to the database and not to a query object, so a query
// can be opened again with other filters on the same keys. The last tests cover an empty period
// and an output query opened with no main query before it.
class RelatorioTest : public PlantaTeste {
protected:
    QStringList chaves()
    {
        db::Query q;
        // Sorted, so the tests compare which keys are present and how often, not the order they
        // were written in. No distinct is used, because duplicates are part of what is checked.
        q.setSql(QStringLiteral("select numero from zemor.clausula_in where chave = 1 order by numero"));
        q.open();
        QStringList numeros;
        for (int r = 0; r < q.rowCount(); ++r) numeros << QString::number(q.valueAt(r, 0).toLongLong());
        return numeros;
    }
};

TEST_P(RelatorioTest, KeyRowsComeFromTheBoxLinesSkippingBlanksAndKeepingDuplicates)
{
    // Mixes a padded number, empty lines, a line of spaces, a Windows line end and a repeated
    // order. Three keys must come out, with 500 twice.
    desossa::GravaOrdensProducao(QStringLiteral("\n 501 \n\n500\r\n   \n500"));
    EXPECT_EQ(chaves(), (QStringList{"500", "500", "501"}));
}

TEST_P(RelatorioTest, ALineWithLettersStopsWithAConversionErrorAndKeepsEarlierRows)
{
    // Leaves a key from an earlier run, so the check below also shows that preparing clears the
    // table first.
    desossa::GravaOrdensProducao(QStringLiteral("600"));
    // The second line has the letter O in place of a zero. Lines are written one at a time: 500 is
    // already in when the error comes, and 600 after it is never reached.
    EXPECT_THROW(desossa::PreparaOrdensProducao(filtros(QStringLiteral("500\n5O1\n600"))), desossa::ErroConversao);
    EXPECT_EQ(chaves(), QStringList{"500"});
}

TEST_P(RelatorioTest, ABlankBoxTakesEveryOrderOfCompanyPeriodLineAndFamily)
{
    // Three orders that differ from the accepted ones in one respect each: 700 is a day later, 701
    // is of another family, and 702 has origin X instead of P.
    exec(QStringLiteral("insert into zemor_pcp.tabela_pcp (id_tabela_pcp, descricao, id_familia, id_linha_producao, "
                        "data_programacao, origem, operacao)"
                        " values (700, 'OUTRO DIA', 1, 10, '2024-03-05 00:00:00', 'P', 'P');"
                        "insert into zemor_pcp.tabela_pcp (id_tabela_pcp, descricao, id_familia, id_linha_producao, "
                        "data_programacao, origem, operacao)"
                        " values (701, 'OUTRA FAMILIA', 2, 10, '2024-03-04 00:00:00', 'P', 'P');"
                        "insert into zemor_pcp.tabela_pcp (id_tabela_pcp, descricao, id_familia, id_linha_producao, "
                        "data_programacao, origem, operacao)"
                        " values (702, 'NAO PLANEJADA', 1, 10, '2024-03-04 00:00:00', 'X', 'P')"));
    // A box holding only spaces and line breaks counts as blank, so the other filters choose the
    // orders.
    FiltrosRelatorio f = filtros(QStringLiteral("  \n "));
    desossa::PreparaOrdensProducao(f);
    // With no family given, 701 is taken as well; 700 falls outside the period and 702 is left out
    // for its origin.
    EXPECT_EQ(chaves(), (QStringList{"500", "501", "600", "701"}));
    f.codigoFamilia = 100;
    // Preparing again replaces the earlier keys, so 701 goes once the family is set. The filter
    // holds the family's code, 100, while the rows above use its id, 1.
    desossa::PreparaOrdensProducao(f);
    EXPECT_EQ(chaves(), (QStringList{"500", "501", "600"}));
}

// The key table keeps both rows for 500, so a plain join on it would double the sums to 4
// weighings and 400 kg. The query has to count each weighing once.
TEST_P(RelatorioTest, AnOrderListedTwiceCountsItsWeighingsOnce)
{
    ConsultasRelatorio consultas;
    const FiltrosRelatorio f = filtros(QStringLiteral("500\n500"));
    // Has to run before the main query opens, since that query finds its orders through the keys
    // written here.
    desossa::PreparaOrdensProducao(f);
    consultas.abreRelatorio(f);
    db::Query& q = consultas.Q_Relatorio();
    // Stops the test if there is no row, because the column reads below take their values from the
    // current one.
    ASSERT_EQ(q.rowCount(), 1);
    EXPECT_EQ(q.value("QUANTIDADE").toLongLong(), 2);
    EXPECT_DOUBLE_EQ(q.value("PESO").toDouble(), 200.0);
    EXPECT_DOUBLE_EQ(q.value("PESO_TOTAL").toDouble(), 200.0);
    // 200 kg over 2 weighings.
    EXPECT_DOUBLE_EQ(q.value("PESO_MEDIO").toDouble(), 100.0);
    // This is the only raw-material row, so its share of the total is the whole.
    EXPECT_DOUBLE_EQ(q.value("RENDIMENTO").toDouble(), 100.0);
    EXPECT_EQ(q.value("GRUPO").toString(), QStringLiteral("1-MATERIA PRIMA"));
    EXPECT_EQ(q.value("NOME_FAMILIA").toString(), QStringLiteral("[ TRASEIRO ]"));
    EXPECT_EQ(q.value("TIPO").toString(), QStringLiteral("MATÉRIA-PRIMA"));
    EXPECT_EQ(q.value("TIPO_PROCESSO").toString(), QStringLiteral("Produção"));
    EXPECT_EQ(q.value("P_DATA_MOVIMENTO").toDateTime().date(), QDate(2024, 3, 4));
}

// Raw material is what stayed in deboning: the lot's returns come off each weighing, one that
// falls to zero drops out, and so does one read from a leftover lot.
TEST_P(RelatorioTest, ReturnsUpToTheWeightAndLeftoverLotsAreNotRawMaterial)
{
    // Lot 90 gets back 30 + 20 = 50 kg, all that weighing 3 brought in. Lot 91 gets back 10 kg,
    // which come off both weighings 4 and 6. Lot 92 has lot parameter 3, the leftover kind, so
    // weighing 5 does not count.
    exec(QStringLiteral(
        // weighing 3: an entry lot returned in full; weighings 4 and 6: partly
        // returned, each weighing less the lot's returns
        "insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, sequencial_produto, data_producao, "
        "quantidade, peso) values (90, 1, 1, '2024-03-03 00:00:00', 1, 50);"
        "insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, sequencial_produto, data_producao, "
        "quantidade, peso) values (91, 1, 1, '2024-03-03 00:00:00', 1, 60);"
        "insert into zemor_pec.entrada_desossa_retorno (id_entrada_desossa_retorno, id_lote_entrada_lido, "
        "data_retorno, peso_retorno) values (1, 90, '2024-03-04 00:00:00', 30);"
        "insert into zemor_pec.entrada_desossa_retorno (id_entrada_desossa_retorno, id_lote_entrada_lido, "
        "data_retorno, peso_retorno) values (2, 90, '2024-03-04 00:00:00', 20);"
        "insert into zemor_pec.entrada_desossa_retorno (id_entrada_desossa_retorno, id_lote_entrada_lido, "
        "data_retorno, peso_retorno) values (3, 91, '2024-03-04 00:00:00', 10);"
        "insert into zemor_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, "
        "id_parametro_lote, id_lote_entrada, data_pesagem, peso) values (3, 5000, 1, 1, 90, '2024-03-04 09:00:00', 50);"
        "insert into zemor_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, "
        "id_parametro_lote, id_lote_entrada, data_pesagem, peso) values (4, 5000, 1, 1, 91, '2024-03-04 09:00:00', 60);"
        "insert into zemor_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, "
        "id_parametro_lote, id_lote_entrada, data_pesagem, peso) values (6, 5000, 1, 1, 91, '2024-03-04 09:30:00', 25);"
        // weighing 5: a leftover-production lot read back into deboning
        "insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, sequencial_produto, data_producao, "
        "quantidade, peso) values (92, 3, 1, '2024-03-03 00:00:00', 1, 40);"
        "insert into zemor_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, "
        "id_parametro_lote, id_lote_entrada, data_pesagem, peso) values (5, 5000, 1, 1, 92, '2024-03-04 09:00:00', "
        "40)"));
    ConsultasRelatorio consultas;
    const FiltrosRelatorio f = filtros();
    desossa::PreparaOrdensProducao(f);
    consultas.abreRelatorio(f);
    db::Query& q = consultas.Q_Relatorio();
    ASSERT_EQ(q.rowCount(), 1);
    // The two weighings of the base data plus 4 and 6; weighings 3 and 5 are gone from the count
    // as well as from the weight.
    EXPECT_EQ(q.value("QUANTIDADE").toLongLong(), 4);
    EXPECT_DOUBLE_EQ(q.value("PESO").toDouble(), 265.0);  // 120 + 80 + (60 - 10) + (25 - 10)
}

// The 200 kg of order 500 come from two slaughter lines, 120 kg and 80 kg, so the option must give
// two rows and its absence one.
TEST_P(RelatorioTest, TheSlaughterLineBreakSplitsRowsAndWithoutItTheyFallTogether)
{
    ConsultasRelatorio consultas;
    FiltrosRelatorio f = filtros();
    f.quebraLinhaAbate = true;
    desossa::PreparaOrdensProducao(f);
    consultas.abreRelatorio(f);
    db::Query& q = consultas.Q_Relatorio();
    ASSERT_EQ(q.rowCount(), 2);
    EXPECT_EQ(q.valueAt(0, q.fieldIndex("DESCRICAO_LINHA_ABATE")).toString(), QStringLiteral("LINHA A"));
    EXPECT_DOUBLE_EQ(numero(q, 0, "PESO"), 120.0);
    // The yield is taken over all the raw material and not within the line: 120 / 200 = 60 %.
    EXPECT_DOUBLE_EQ(numero(q, 0, "RENDIMENTO"), 60.0);
    EXPECT_EQ(q.valueAt(1, q.fieldIndex("ID_LINHA_ABATE")).toLongLong(), 2);

    f.quebraLinhaAbate = false;
    // Opened again without a new preparation, as the keys do not depend on this option. The
    // reference q still names the same query, now holding the new result.
    consultas.abreRelatorio(f);
    ASSERT_EQ(q.rowCount(), 1);
    // Without the break the line columns are still there but null, so code that reads them finds
    // the same fields in both layouts.
    EXPECT_TRUE(q.isNull("ID_LINHA_ABATE"));
    EXPECT_TRUE(q.isNull("DESCRICAO_LINHA_ABATE"));
    EXPECT_DOUBLE_EQ(q.value("PESO").toDouble(), 200.0);
}

TEST_P(RelatorioTest, HeaderTextsForAllCompaniesAndAllMotherOrders)
{
    // Creates mother order 7 and puts order 500 under it, so the filter on mother orders has one
    // value that matches.
    exec(QStringLiteral("insert into zemor_pcp.tabela_pcp_mae (id_tabela_pcp_mae, codigo_empresa, id_linha_producao, "
                        "descricao, data_programacao) values (7, 1, 10, 'SEMANA 10', '2024-03-04 00:00:00');"
                        "update zemor_pcp.tabela_pcp set id_tabela_pcp_mae = 7 where id_tabela_pcp = 500"));
    ConsultasRelatorio consultas;
    FiltrosRelatorio f = filtros();
    // Company 0 stands for all of them, and the header text says so in place of a name.
    f.codigoEmpresa = 0;
    desossa::PreparaOrdensProducao(f);
    consultas.abreRelatorio(f);
    db::Query& q = consultas.Q_Relatorio();
    ASSERT_EQ(q.rowCount(), 1);
    EXPECT_EQ(q.value("P_EMPRESA").toString(), QStringLiteral("< Todas >"));
    EXPECT_EQ(q.value("P_TABELA_MAE").toString(), QStringLiteral("<Todas>"));

    f.codigoEmpresa = 1;
    // The keys prepared above stay in use; from here on only the filters given to the query
    // change.
    f.idTabelaPcpMae = 7;
    consultas.abreRelatorio(f);
    ASSERT_EQ(q.rowCount(), 1);
    EXPECT_EQ(q.value("P_EMPRESA").toString(), QStringLiteral("1 -  FRIGORIFICO TESTE, \"UNIDADE 1\""));
    EXPECT_EQ(q.value("P_TABELA_MAE").toString(), QStringLiteral("7 - SEMANA 10"));

    // No order is under mother order 8. The key for 500 is still in the table, so it is the main
    // query itself that applies this filter.
    f.idTabelaPcpMae = 8;
    consultas.abreRelatorio(f);
    EXPECT_EQ(q.rowCount(), 0);
}

TEST_P(RelatorioTest, AnEmptyPeriodLeavesTheKeyTableEmptyAndGivesNoRows)
{
    ConsultasRelatorio consultas;
    FiltrosRelatorio f = filtros(QString());
    // The order box is empty and nothing is scheduled on this day, so no key is written and the
    // main query has nothing to join.
    f.dataMovimento = f.dataMovimentoFinal = QDate(2024, 4, 1);
    desossa::PreparaOrdensProducao(f);
    EXPECT_TRUE(chaves().isEmpty());
    consultas.abreRelatorio(f);
    EXPECT_EQ(consultas.Q_Relatorio().rowCount(), 0);
    // No main row: family 0 and no operation, so only the standard and
    // complementary groups, which need no order, can come back.
    consultas.AbreSubRelatorio(f);
    db::Query& sub = consultas.Q_SubRelatorio();
    ASSERT_TRUE(sub.isOpen());
    // Groups that come from an order's own rows would have order 0 here; anything above it needs
    // no production order.
    for (int r = 0; r < sub.rowCount(); ++r) EXPECT_GT(sub.valueAt(r, sub.fieldIndex("ORDENA_GRUPO")).toLongLong(), 0);
    // One call closes both queries, the main one and the output.
    consultas.fechaConsultas();
    EXPECT_FALSE(consultas.Q_Relatorio().isOpen());
    EXPECT_FALSE(consultas.Q_SubRelatorio().isOpen());
}

TEST_P(RelatorioTest, AnOutputOpenedBeforeTheMainQueryReadsTheOrdersItself)
{
    // The run's sums are written when the main query opens; an output opened
    // first must not find them missing, or left by an earlier run.
    ConsultasRelatorio consultas;
    // Only the keys are written at this point. The main query is left unopened on purpose, so the
    // output has no current row to take its family and operation from.
    desossa::PreparaOrdensProducao(filtros());
    consultas.AbreSubRelatorio(filtros());
    db::Query& sub = consultas.Q_SubRelatorio();
    ASSERT_TRUE(sub.isOpen());
    // With no main row the result is held to the same rule as for an empty period: only groups
    // that need no order may appear.
    for (int r = 0; r < sub.rowCount(); ++r) EXPECT_GT(sub.valueAt(r, sub.fieldIndex("ORDENA_GRUPO")).toLongLong(), 0);
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(RelatorioTest);

}  // namespace
}  // namespace zemor::test
