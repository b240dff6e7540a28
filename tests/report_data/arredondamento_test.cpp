// Roundings at exact decimal ties and the group-code picture, on both engines
// with the same expected values.
#include <gtest/gtest.h>

#include "planta_teste.h"

namespace zemor::test {
namespace {

using desossa::FiltrosRelatorio;

// Raw material 128.7 kg + 31.3 kg = 160 kg, both mapped to the output groups.
// PICANHA 31.302 kg (standard 19.5073) is alone in 101.1; PATINHO four boxes of
// one piece, 92.958 kg, in 101.2; group 103.1 three products of 1 kg with the
// standard 10.0005 each. Every value below is an exact decimal tie that binary
// weights or 20-decimal quotients land just below.
const char* const empates = R"sql(
update zemor_pec.pesagem_desossa set peso = 128.7 where id_pesagem_desossa = 1;
insert into zemor_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo, rendimento_padrao) values (2, 1002, 'DIANTEIRO BOI', 1, 0);
update zemor_pec.pesagem_desossa set peso = 31.3, sequencial_produto = 2 where id_pesagem_desossa = 2;
insert into zemor_pcp.grupo_materia_prima (sequencial_produto, id_grupo) values (2, 11);
insert into zemor_pcp.grupo_materia_prima (sequencial_produto, id_grupo) values (2, 12);
insert into zemor_pcp.grupo_materia_prima (sequencial_produto, id_grupo) values (2, 21);
update zemor_ven.produto set rendimento_padrao = 19.5073 where sequencial_produto = 11;
insert into zemor_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia, tipo_grupo, apuracao_rendimento, rendimento_padrao) values (14, 103.1, 'TERCOS', 1, 'P', 'P', 0);
insert into zemor_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo, rendimento_padrao) values (15, 2015, 'TERCO A', 14, 10.0005);
insert into zemor_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo, rendimento_padrao) values (16, 2016, 'TERCO B', 14, 10.0005);
insert into zemor_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo, rendimento_padrao) values (17, 2017, 'TERCO C', 14, 10.0005);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (101, 2, 500, 11, 1, '2024-03-04 10:00:00', 10, 31.302);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (102, 2, 500, 13, 1, '2024-03-04 10:00:00', 1, 25.157);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (103, 2, 500, 13, 1, '2024-03-04 10:00:00', 1, 19.976);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (104, 2, 500, 13, 1, '2024-03-04 10:00:00', 1, 27.555);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (105, 2, 500, 13, 1, '2024-03-04 10:00:00', 1, 20.27);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (106, 2, 500, 15, 1, '2024-03-04 10:00:00', 1, 1);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (107, 2, 500, 16, 1, '2024-03-04 10:00:00', 1, 1);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (108, 2, 500, 17, 1, '2024-03-04 10:00:00', 1, 1)
)sql";

// Each test starts from the sample plant with the tie data laid over it, so the base set-up has to
// create the tables and rows that the script updates.
class ArredondamentoTest : public PlantaTeste {
protected:
    void SetUp() override
    {
        PlantaTeste::SetUp();
        // A fatal assertion in the base SetUp only returns from that function. Without this check
        // the script would run against a plant that is half built.
        if (!HasFatalFailure()) exec(QString::fromUtf8(empates));
    }

    // The filters are taken by value, so setting the contract flag leaves the caller's copy as it
    // was.
    db::Query& abre(FiltrosRelatorio f, bool contrato)
    {
        f.quebraContratoVendaExportacao = contrato;
        return abreSaida(f);
    }
};

// The expected values are compared almost bit for bit, so a column left unrounded fails too:
// 19.56375 does not pass for 19.5638.
TEST_P(ArredondamentoTest, TiesRoundHalfAwayFromZeroInEveryRoundedColumn)
{
    struct Caso {
        const char* coluna;
        const char* produto;
        double esperado;
    };
    // The cases also pin the order of the roundings. PICANHA's variation starts from the rounded
    // yield; from 19.56375 it would be 0.05645 and round to 0.056. The group's variation adds
    // rounded products, 3 x -2.709 = -8.127; rounding the exact total of -8.1255 would give -8.126
    // instead.
    const Caso casos[] = {
        {"RENDIMENTO_CORTE", "PICANHA", 19.5638},            // 31.302 x 100 / 160 = 19.56375
        {"VARIACAO_PRODUTO_PERCENTUAL", "PICANHA", 0.057},   // 19.5638 - 19.5073 = 0.0565
        {"VARIACAO_GRUPO_PERCENTUAL", "PICANHA", 0.057},     // the sums carry the product's rounding
        {"PESO_MEDIO_CX_GRUPO", "PATINHO", 23.240},          // 92.958 / 4 = 23.2395
        {"PESO_MEDIO_PC_GRUPO", "PATINHO", 23.240},          //
        {"RENDIMENTO_PONDERADO_GRUPO", "TERCO A", 10.001},   // 3 x 10.0005 x 1/3 = 10.0005
        {"VARIACAO_PRODUTO_PERCENTUAL", "TERCO A", -2.709},  // 0.625 - 3.3335 = -2.7085
        {"VARIACAO_GRUPO_PERCENTUAL", "TERCO A", -8.127},    // 3 x -2.709
    };
    // The break by contract changes how the output is grouped, not how it is rounded, so both ways
    // share one table of expected values.
    for (bool contrato : {false, true}) {
        db::Query& q = abre(filtros(), contrato);
        for (const Caso& c : casos) {
            SCOPED_TRACE(testing::Message() << c.coluna << " of " << c.produto << (contrato ? " (contract)" : ""));
            EXPECT_DOUBLE_EQ(numero(q, linha(q, "DESCRICAO_PRODUTO", c.produto), c.coluna), c.esperado);
        }
    }
    // The loop ended with the contract break on, so the output is opened again without it.
    db::Query& q = abre(filtros(), false);
    const int picanha = linha(q, "DESCRICAO_PRODUTO", "PICANHA");
    // The kilograms come from the rounded percentage: 0.057 x 160 / 100 = 0.0912, where the
    // unrounded 0.0565 would give 0.0904. This product is not rounded itself, hence a tolerance
    // instead of an exact match.
    EXPECT_NEAR(numero(q, picanha, "VARIACAO_PRODUTO_KG"), 0.057 * 160 / 100, 1e-9);

    db::Query& relatorio = consultas.Q_Relatorio();
    // 128.7 x 100 / 160 = 80.4375 and 19.5625: two ties, one last thousandth
    // between them, so that the rows add up to their group's 100 %.
    EXPECT_DOUBLE_EQ(numero(relatorio, linha(relatorio, "DESCRICAO_PRODUTO", "TRASEIRO BOI"), "RENDIMENTO"), 80.437);
    // Rounding each row by itself would give 80.438 + 19.563 = 100.001, so the larger share gives
    // up the thousandth.
    EXPECT_DOUBLE_EQ(numero(relatorio, linha(relatorio, "DESCRICAO_PRODUTO", "DIANTEIRO BOI"), "RENDIMENTO"), 19.563);
}

TEST_P(ArredondamentoTest, GroupCodesFollowThePictureAndLongCodesPrintInFull)
{
    // The codes cover a fraction without a whole part, a negative, and two of four whole digits
    // that differ only in the last of them, so a code cut short could not pass for either.
    exec(QStringLiteral(
        "insert into zemor_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia, tipo_grupo, apuracao_rendimento,"
        " rendimento_padrao) values (41, 0.5, 'MEIO', 1, 'S', 'R', 1);"
        "insert into zemor_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia, tipo_grupo, apuracao_rendimento,"
        " rendimento_padrao) values (42, -5.5, 'NEGATIVO', 1, 'S', 'R', 1);"
        "insert into zemor_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia, tipo_grupo, apuracao_rendimento,"
        " rendimento_padrao) values (43, 1234.5, 'LONGO', 1, 'S', 'R', 1);"
        "insert into zemor_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia, tipo_grupo, apuracao_rendimento,"
        " rendimento_padrao) values (44, 1235.5, 'OUTRO LONGO', 1, 'S', 'R', 1)"));
    struct Caso {
        const char* grupo;
        const char* codigo;
    };
    for (bool contrato : {false, true}) {
        db::Query& q = abre(filtros(), contrato);
        // Codes are padded on the left to six characters and have no zero before the point. A code
        // with four whole digits grows to seven characters instead of losing one, and still keeps
        // a leading blank.
        for (const Caso& c : {Caso{"MEIO", "    .5"}, Caso{"NEGATIVO", "  -5.5"}, Caso{"LONGO", " 1234.5"},
                              Caso{"OUTRO LONGO", " 1235.5"}, Caso{"NOBRES", " 101.1"}}) {
            SCOPED_TRACE(testing::Message() << c.grupo << (contrato ? " (contract)" : ""));
            const int r = linha(q, "GRUPO", c.grupo);
            // Stops before a row that was not found is used as an index below.
            ASSERT_GE(r, 0);
            // Leading blanks are part of the expected text, so the value is compared untrimmed.
            EXPECT_EQ(q.valueAt(r, q.fieldIndex("CODIGO_GRUPO")).toString().toStdString(), c.codigo);
        }
    }
}

// TEST_P bodies have no parameter to run with until the suite is instantiated; this gives them one
// for each database engine.
ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(ArredondamentoTest);

}  // namespace
}  // namespace zemor::test
