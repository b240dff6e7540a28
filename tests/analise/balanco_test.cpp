// The run's mass balance: the identity to the gram, and the same figures as
// the report's own data sets.
#include <gtest/gtest.h>

#include <QDate>

#include <cmath>

#include "planta_teste.h"
#include "zemor/db/database.h"
#include "zemor/desossa/analise/balanco.h"
#include "zemor/desossa/queries/consultas_relatorio.h"
#include "zemor/desossa/queries/ordens_producao.h"
#include "zemor/test/planta_demonstracao.h"

namespace zemor::test {
namespace {

using desossa::Balanco;
using desossa::BalancoFamilia;

qint64 g(double kg)
{
    return qint64(std::llround(kg * 1000));
}

void esperaIdentidade(const BalancoFamilia& b)
{
    qint64 subprodutos = 0;
    for (const auto& s : b.subprodutos) subprodutos += s.gramas;
    EXPECT_EQ(b.entradaGramas + b.sobraAnteriorGramas,
              b.cortesGramas + subprodutos + b.condenacaoGramas + b.sobraPeriodoGramas + b.perdaGramas());
}

// Order 500 (family 100, production) of the test plant: 200 kg of raw
// material in two pieces; out PICANHA 30.125 and ALCATRA 20.333 (cuts 101.1),
// PATINHO 24.001 (101.2), RETALHO 10 (102.1), OSSO 30.007 (by-product 201.1);
// 2.5 kg of PICANHA condemned; 3.003 kg of PICANHA made as leftover for later
// (lot 110); 4.004 kg of leftover made by order 501 earlier weighed in (lot
// 111). A lot cancelled on its production day (lot 106) and order 501's own
// production (lot 107) are not order 500's.
//   in 200 + carried in 4.004 = cuts 84.459 + by-products 30.007
//                               + condemned 2.5 + carried out 3.003 + loss 84.035
const char* const movimentos = R"sql(
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (101, 2, 500, 11, 1, '2024-03-04 10:00:00', 10, 30.125);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (102, 2, 500, 12, 1, '2024-03-04 10:00:00', 5, 20.333);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (103, 2, 500, 13, 1, '2024-03-04 10:00:00', 4, 24.001);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (104, 2, 500, 14, 1, '2024-03-04 10:00:00', 2, 10);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (105, 2, 500, 21, 1, '2024-03-04 10:00:00', 1, 30.007);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso, cancelado, data_cancelamento) values (106, 2, 500, 11, 1, '2024-03-04 10:00:00', 1, 99, 1, '2024-03-04 11:00:00');
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (107, 2, 501, 11, 1, '2024-03-04 10:00:00', 1, 7);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (110, 3, 500, 11, 1, '2024-03-04 11:00:00', 1, 3.003);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (111, 3, 501, 12, 1, '2024-03-01 11:00:00', 1, 4.004);
insert into zemor_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, id_parametro_lote, id_lote_entrada, data_pesagem, peso) values (20, 5000, 12, 3, 111, '2024-03-04 09:00:00', 4.004);
insert into zemor_pcp.movimento_condenacao (id_movimento_condenacao, id_tabela_pcp, sequencial_produto, data_movimento, quantidade, peso) values (1, 500, 11, '2024-03-04 12:00:00', 1, 2.5)
)sql";

class BalancoTest : public PlantaTeste {
protected:
    void SetUp() override
    {
        PlantaTeste::SetUp();
        if (!HasFatalFailure()) exec(QString::fromUtf8(movimentos));
    }
    Balanco balanco(const desossa::FiltrosRelatorio& f)
    {
        abreSaida(f);
        return desossa::calculaBalanco(db::moduleDatabaseName(), f);
    }
};

TEST_P(BalancoTest, InPlusCarriedInIsOutPlusCarriedOutPlusLossToTheGram)
{
    const Balanco b = balanco(filtros());
    ASSERT_EQ(b.familias.size(), 1u);
    const BalancoFamilia& f = b.familias.front();
    EXPECT_EQ(f.operacao, QStringLiteral("P"));
    EXPECT_EQ(f.codigoFamilia, 100);
    EXPECT_EQ(f.entradaPecas, 2);
    EXPECT_EQ(f.entradaGramas, g(200));
    EXPECT_EQ(f.sobraAnteriorGramas, g(4.004));
    EXPECT_EQ(f.cortesGramas, g(84.459));
    ASSERT_EQ(f.subprodutos.size(), 1u);
    EXPECT_EQ(f.subprodutos.front().grupoPai, 201);
    EXPECT_EQ(f.subprodutos.front().gramas, g(30.007));
    EXPECT_EQ(f.condenacaoGramas, g(2.5));
    EXPECT_EQ(f.sobraPeriodoGramas, g(3.003));
    EXPECT_EQ(f.perdaGramas(), g(84.035));
    EXPECT_DOUBLE_EQ(f.percentual(f.perdaGramas()), 42.0175);
    esperaIdentidade(f);
    // The whole run is its one family here.
    EXPECT_EQ(b.execucao.perdaGramas(), f.perdaGramas());
    EXPECT_EQ(b.operacoes.size(), 1u);
}

TEST_P(BalancoTest, ALeftoverMadeAndWeighedBackWithinTheRunNetsOut)
{
    // Order 501 weighs lot 110 (order 500's leftover) back in; lot 111, order
    // 501's leftover that order 500 weighed in, is now made within the run too.
    exec(QStringLiteral("insert into zemor_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, "
                        "sequencial_produto, id_parametro_lote, id_lote_entrada, data_pesagem, peso)"
                        " values (21, 5010, 11, 3, 110, '2024-03-04 13:00:00', 3.003)"));
    const Balanco b = balanco(filtros(QStringLiteral("500\n501")));
    ASSERT_EQ(b.familias.size(), 1u);
    const BalancoFamilia& f = b.familias.front();
    EXPECT_EQ(f.sobraPeriodoGramas, g(3.003 + 4.004));
    EXPECT_EQ(f.sobraAnteriorGramas, g(4.004 + 3.003));
    // 200 + 7.007 = 91.459 + 30.007 + 2.5 + 7.007 + 76.034: order 501 weighed no raw material
    EXPECT_EQ(f.perdaGramas(), g(76.034));
    EXPECT_EQ(f.cortesGramas, g(84.459 + 7));
    esperaIdentidade(f);
}

TEST_P(BalancoTest, FamiliesAndOperationsAddUpToTheRun)
{
    // Reprocess order 600: 50 kg in, 45.5 kg of PATINHO out.
    exec(QStringLiteral("insert into zemor_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, "
                        "sequencial_produto, id_parametro_lote, data_pesagem, peso)"
                        " values (30, 6000, 1, 1, '2024-03-04 08:00:00', 50);"
                        "insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, "
                        "sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso)"
                        " values (120, 2, 600, 13, 1, '2024-03-04 10:00:00', 3, 45.5)"));
    const Balanco b = balanco(filtros(QStringLiteral("500\n600")));
    ASSERT_EQ(b.familias.size(), 2u);
    ASSERT_EQ(b.operacoes.size(), 2u);
    EXPECT_EQ(b.familias[1].operacao, QStringLiteral("R"));
    EXPECT_EQ(b.familias[1].perdaGramas(), g(4.5));
    EXPECT_EQ(b.execucao.entradaGramas, g(250));
    EXPECT_EQ(b.execucao.perdaGramas(), g(84.035 + 4.5));
    esperaIdentidade(b.execucao);
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(BalancoTest);

// On the demo plant's week, each family's balance holds to the gram and says
// what the report's data sets say: the raw material is the main query's
// total, the net output the output's total and the condemnation its sum.
class BalancoDemonstracaoTest : public PlantaDemonstracao {};

TEST_P(BalancoDemonstracaoTest, AgreesWithTheReportsOwnFigures)
{
    for (const int empresa : {1, 2}) {
        SCOPED_TRACE(empresa);
        const desossa::FiltrosRelatorio f = semana(empresa);
        desossa::PreparaOrdensProducao(f);
        desossa::ConsultasRelatorio consultas;
        consultas.abreRelatorio(f);
        consultas.AbreSubRelatorio(f);
        const Balanco b = desossa::calculaBalanco(db::moduleDatabaseName(), f);
        ASSERT_FALSE(b.familias.empty());

        db::Query& principal = consultas.Q_Relatorio();
        int comparadas = 0;
        for (principal.first(); !principal.eof(); principal.next()) {
            const QString operacao = principal.value(QStringLiteral("OPERACAO")).toString();
            const qlonglong familia = principal.value(QStringLiteral("CODIGO_FAMILIA")).toLongLong();
            const BalancoFamilia* achada = nullptr;
            for (const BalancoFamilia& x : b.familias)
                if (x.operacao == operacao && x.codigoFamilia == familia) achada = &x;
            ASSERT_NE(achada, nullptr) << operacao.toStdString() << familia;
            EXPECT_EQ(achada->entradaGramas, g(principal.value(QStringLiteral("PESO_TOTAL")).toDouble()));
            consultas.AbreSubRelatorio(f);
            db::Query& saida = consultas.subRelatorioAtivo(f);
            if (saida.isEmpty()) continue;
            qint64 condenacao = 0;
            for (int r = 0; r < saida.rowCount(); ++r)
                condenacao += g(saida.valueAt(r, saida.fieldIndex(QStringLiteral("PESO_CONDENACAO"))).toDouble());
            EXPECT_EQ(achada->saidaLiquidaGramas(),
                      g(saida.valueAt(0, saida.fieldIndex(QStringLiteral("PESO_TOTAL_PRODUCAO"))).toDouble()));
            EXPECT_EQ(achada->condenacaoGramas, condenacao);
            esperaIdentidade(*achada);
            ++comparadas;
        }
        EXPECT_GE(comparadas, empresa == 1 ? 3 : 1);
        for (const BalancoFamilia& o : b.operacoes) esperaIdentidade(o);
        esperaIdentidade(b.execucao);
        consultas.fechaConsultas();
    }
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(BalancoDemonstracaoTest);

}  // namespace
}  // namespace zemor::test
