// The demo plant's weeks before its own: a trend over them shows the slow
// drift of the hindquarter's yield and marks the bad week.
#include <gtest/gtest.h>

#include <map>

#include "zemor/desossa/evolucao/series_tendencia.h"
#include "planta_duas_semanas.h"

namespace zemor::test {
namespace {

// The small plant (seed 7) ending Friday 2024-05-10 with six weeks before it:
// its first day is Saturday 05-04, so the bad week is 04-22..28, the fourth of
// the six weeks of the trend that ends with the plant's last week.
class TendenciaDemonstracaoTest : public PlantaGerada {
protected:
    host::PlantOptions opcoesPlanta() const override
    {
        host::PlantOptions options;
        options.seed = 7;
        options.endDate = QDate(2024, 5, 10);
        options.historyWeeks = 6;
        return options;
    }
};

TEST_P(TendenciaDemonstracaoTest, TheHindquarterDriftsDownAndTheBadWeekIsMarked)
{
    const auto periodos = desossa::periodosTendencia(QDate(2024, 5, 10), {6, desossa::UnidadePeriodo::Semana});
    desossa::FiltrosRelatorio filtros;
    filtros.codigoEmpresa = 1;
    filtros.dataMovimento = QDate(2024, 5, 4);
    filtros.dataMovimentoFinal = QDate(2024, 5, 10);
    const auto series =
        desossa::montaSeries(desossa::calculaFigurasPeriodos(db::moduleDatabaseName(), filtros, periodos, false));
    constexpr std::size_t semanaRuim = 3;

    std::map<qlonglong, const desossa::SerieTendencia*> producao;  // the families' lines of the deboning
    for (const auto& s : series)
        if (s.linha.nivel == desossa::NivelFigura::Familia && s.linha.operacao == u"P")
            producao[s.linha.codigoFamilia] = &s;
    ASSERT_EQ(producao.size(), 3u);

    for (const auto& [familia, serie] : producao) {
        SCOPED_TRACE(familia);
        ASSERT_EQ(serie->controle.size(), periodos.size());
        for (const auto& ponto : serie->controle) ASSERT_TRUE(ponto.valor.has_value()) << "every week has figures";
        const auto& ruim = serie->controle[semanaRuim];
        ASSERT_TRUE(ruim.limiteInferior.has_value());
        EXPECT_LT(*ruim.valor, *ruim.limiteInferior) << "below its band, not above";
        // The other weeks are in the plant's usual yield: the bad week is the one marked.
        for (std::size_t p = 0; p < periodos.size(); ++p)
            EXPECT_EQ(serie->controle[p].fora, p == semanaRuim) << "week " << p;
    }

    // The hindquarter: every week (the bad one aside) at most a little above the
    // week before it, and the first well above the last, which is today's yield.
    const auto& traseiro = producao.at(2)->controle;
    double anterior = *traseiro[0].valor;
    for (std::size_t p = 1; p < periodos.size(); ++p) {
        if (p == semanaRuim) continue;
        EXPECT_LE(*traseiro[p].valor, anterior + 0.15) << "week " << p;
        anterior = *traseiro[p].valor;
    }
    EXPECT_GT(*traseiro.front().valor - *traseiro.back().valor, 1.0);
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(TendenciaDemonstracaoTest);

}  // namespace
}  // namespace zemor::test
