// The trend's figures of each period are the report's own for that period.
#include <gtest/gtest.h>

#include <QMap>

#include "zemor/desossa/evolucao/figuras_periodo.h"
#include "zemor/desossa/execucao/execucao_relatorio.h"
#include "planta_duas_semanas.h"

namespace zemor::test {
namespace {

using desossa::FiguraRendimento;
using desossa::NivelFigura;

class FigurasPeriodoTest : public PlantaDuasSemanas {
protected:
    static desossa::FiltrosRelatorio filtros(const desossa::Periodo& periodo)
    {
        desossa::FiltrosRelatorio f;
        f.codigoEmpresa = 1;
        f.dataMovimento = periodo.inicio;
        f.dataMovimentoFinal = periodo.fim;
        return f;
    }

    // What the report prints for the period, by the trend's names of its lines:
    // group footers (real yield, weighted standard) and, per family, the main
    // products' total real yield and loss.
    // Also, into `daExecucao`, the figures read off that run's own tables.
    static QMap<QString, std::pair<double, double>> doRelatorio(const desossa::Periodo& periodo,
                                                                desossa::FigurasPeriodo& daExecucao)
    {
        desossa::ExecucaoRelatorio execucao;
        desossa::PedidoRelatorio pedido;
        pedido.filtros = filtros(periodo);
        execucao.executa(pedido);
        QMap<QString, std::pair<double, double>> impresso;
        execucao.percorreConjuntos([&](const desossa::ConjuntoDados& c) {
            if (c.numero == 0) return;
            const db::Query& q = c.consulta;
            const auto v = [&](int r, const char* coluna) { return q.valueAt(r, q.fieldIndex(coluna)); };
            for (int r = 0; r < q.rowCount(); ++r) {
                if (v(r, "ORDENA_GRUPO").toLongLong() != 0) continue;
                FiguraRendimento f;
                f.operacao = c.operacao;
                f.codigoFamilia = c.codigoFamilia;
                f.nivel = NivelFigura::Grupo;
                f.tipo = v(r, "TIPO").toString();
                f.codigoGrupo = v(r, "CODIGO_GRUPO").toString();
                impresso.insert(f.chave(),
                                {v(r, "RENDIMENTO_GRUPO").toDouble(), v(r, "RENDIMENTO_PONDERADO_GRUPO").toDouble()});
                if (f.tipo == u"PRODUTO") {
                    FiguraRendimento familia;
                    familia.operacao = c.operacao;
                    familia.codigoFamilia = c.codigoFamilia;
                    impresso.insert(familia.chave(),
                                    {v(r, "RENDIMENTO_TIPO_TOTAL").toDouble(), v(r, "QUEBRA_TIPO_TOTAL").toDouble()});
                }
            }
        });
        daExecucao = desossa::figurasDaExecucao(db::moduleDatabaseName(), pedido.filtros, false);
        execucao.fechaConsultas();
        return impresso;
    }
    // Each of the two weeks' figures, worked out in one pass over both and read
    // off that week's own run, against what the report of that week prints.
    static void comparaComOsRelatorios()
    {
        const auto periodos = desossa::periodosTendencia(QDate(2024, 5, 8), {2, desossa::UnidadePeriodo::Semana});
        const auto calculadas =
            desossa::calculaFigurasPeriodos(db::moduleDatabaseName(), filtros(periodos.back()), periodos, false);
        ASSERT_EQ(calculadas.size(), 2u);

        for (std::size_t p = 0; p < periodos.size(); ++p) {
            SCOPED_TRACE(desossa::textoPeriodo(periodos[p]).toStdString());
            desossa::FigurasPeriodo daExecucao;
            const auto impresso = doRelatorio(periodos[p], daExecucao);
            ASSERT_GT(impresso.size(), 10);
            const desossa::FigurasPeriodo* const ambas[] = {&calculadas[p], &daExecucao};
            for (const desossa::FigurasPeriodo* figuras : ambas) {
                QMap<QString, std::pair<double, double>> daTendencia;
                for (const FiguraRendimento& f : figuras->figuras)
                    daTendencia.insert(f.chave(), f.nivel == NivelFigura::Familia
                                                      ? std::pair{f.rendimentoReal, f.quebraReal.value_or(-1)}
                                                      : std::pair{f.rendimentoReal, f.padraoPonderado});
                EXPECT_EQ(daTendencia.keys(), impresso.keys());
                for (auto it = impresso.begin(); it != impresso.end(); ++it) {
                    SCOPED_TRACE(it.key().toStdString());
                    EXPECT_DOUBLE_EQ(daTendencia.value(it.key()).first, it->first);
                    EXPECT_DOUBLE_EQ(daTendencia.value(it.key()).second, it->second);
                }
            }
        }
        // The weeks differ: the figures are each week's, not the span's.
        EXPECT_NE(calculadas[0].figuras.front().rendimentoReal, calculadas[1].figuras.front().rendimentoReal);
    }
};

TEST_P(FigurasPeriodoTest, EachWeeksFiguresAreWhatTheReportOfThatWeekPrints)
{
    comparaComOsRelatorios();
}

// Orders on the edge between the weeks: the first week's last day at
// midnight is in that week; later that day it is in no week's run (a run
// takes the orders programmed from its first to its last day at midnight),
// though its condemnation and stock fall on that day.
TEST_P(FigurasPeriodoTest, AnOrderOnTheEdgeOfAWeekCountsWhereThatWeeksReportCountsIt)
{
    connection().exec(QStringLiteral(
        "update zemor_pcp.tabela_pcp set data_programacao = '2024-05-05 00:00:00'\n"
        " where id_tabela_pcp = (select max(t.id_tabela_pcp) from zemor_pcp.tabela_pcp t\n"
        "                         where t.data_programacao < '2024-05-05 00:00:00')"));
    connection().exec(QStringLiteral(
        "update zemor_pcp.tabela_pcp set data_programacao = '2024-05-05 10:00:00'\n"
        " where id_tabela_pcp = (select min(t.id_tabela_pcp) from zemor_pcp.tabela_pcp t\n"
        "                         where t.data_programacao >= '2024-05-06 00:00:00')"));
    comparaComOsRelatorios();
}

TEST_P(FigurasPeriodoTest, AnOrderListIsRefused)
{
    auto f = filtros({QDate(2024, 5, 6), QDate(2024, 5, 12)});
    f.ordensProducao = QStringLiteral("500");
    EXPECT_THROW(
        desossa::calculaFigurasPeriodos(db::moduleDatabaseName(), f, {{f.dataMovimento, f.dataMovimentoFinal}}, false),
        std::invalid_argument);
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(FigurasPeriodoTest);

}  // namespace
}  // namespace zemor::test
