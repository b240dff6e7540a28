// Periods, the control band and the comparison's changes, on small tables.
#include <gtest/gtest.h>

#include <cmath>

#include "zemor/desossa/evolucao/banda_controle.h"
#include "zemor/desossa/evolucao/comparacao_periodos.h"
#include "zemor/desossa/evolucao/periodos.h"

namespace zemor::desossa {
namespace {

TEST(Periodos, WeeksRunMondayToSundayAndMonthsAreCalendarMonthsTheLastEndingWithTheRun)
{
    // 2024-05-08 is a Wednesday: the last week stops there, not on Sunday.
    const auto semanas = periodosTendencia(QDate(2024, 5, 8), {3, UnidadePeriodo::Semana});
    ASSERT_EQ(semanas.size(), 3u);
    EXPECT_EQ(semanas[0], (Periodo{QDate(2024, 4, 22), QDate(2024, 4, 28)}));
    EXPECT_EQ(semanas[2], (Periodo{QDate(2024, 5, 6), QDate(2024, 5, 8)}));
    // A Sunday ends its own week.
    EXPECT_EQ(periodosTendencia(QDate(2024, 5, 12), {1, UnidadePeriodo::Semana})[0].inicio, QDate(2024, 5, 6));

    const auto meses = periodosTendencia(QDate(2024, 3, 31), {3, UnidadePeriodo::Mes});
    ASSERT_EQ(meses.size(), 3u);
    EXPECT_EQ(meses[0], (Periodo{QDate(2024, 1, 1), QDate(2024, 1, 31)}));
    EXPECT_EQ(meses[1], (Periodo{QDate(2024, 2, 1), QDate(2024, 2, 29)}));  // leap year
    EXPECT_EQ(meses[2], (Periodo{QDate(2024, 3, 1), QDate(2024, 3, 31)}));
    EXPECT_EQ(periodosTendencia(QDate(2024, 3, 15), {1, UnidadePeriodo::Mes})[0],
              (Periodo{QDate(2024, 3, 1), QDate(2024, 3, 15)}));
}

TEST(Periodos, ThePreviousPeriodHasTheSameLengthAndEndsTheDayBefore)
{
    EXPECT_EQ(periodoAnterior({QDate(2024, 3, 4), QDate(2024, 3, 8)}),
              (Periodo{QDate(2024, 2, 28), QDate(2024, 3, 3)}));
    EXPECT_EQ(periodoAnterior({QDate(2024, 3, 4), QDate(2024, 3, 4)}), (Periodo{QDate(2024, 3, 3), QDate(2024, 3, 3)}));
}

TEST(BandaControle, APointOutsideTheMeanPlusMinusTwoDeviationsOfItsEarlierPointsIsMarked)
{
    // Earlier 70, 71, 72: mean 71, sample deviation 1, band 69..73.
    const auto pontos = bandaControle({70.0, 71.0, 72.0, 73.0, 68.5, std::nullopt, 71.0});
    ASSERT_EQ(pontos.size(), 7u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(pontos[i].media) << "too few earlier points at " << i;
        EXPECT_FALSE(pontos[i].fora);
    }
    EXPECT_DOUBLE_EQ(*pontos[3].media, 71.0);
    EXPECT_DOUBLE_EQ(*pontos[3].limiteInferior, 69.0);
    EXPECT_DOUBLE_EQ(*pontos[3].limiteSuperior, 73.0);
    EXPECT_FALSE(pontos[3].fora);  // on the limit: inside
    // Earlier 70..73: mean 71.5, deviation 1.291: band 68.918..74.082.
    EXPECT_TRUE(pontos[4].fora);
    EXPECT_NEAR(*pontos[4].limiteInferior, 71.5 - 2 * std::sqrt(5.0 / 3.0), 1e-9);
    // A period without figures has a band but no mark, and adds nothing to later bands.
    EXPECT_FALSE(pontos[5].valor);
    EXPECT_FALSE(pontos[5].fora);
    EXPECT_DOUBLE_EQ(*pontos[6].media, *pontos[5].media);
    EXPECT_FALSE(pontos[6].fora);
}

TEST(BandaControle, EqualEarlierPointsMarkAnyOtherValue)
{
    const auto pontos = bandaControle({70.0, 70.0, 70.0, 70.0, 70.001});
    EXPECT_FALSE(pontos[3].fora);
    EXPECT_TRUE(pontos[4].fora);
}

FiguraRendimento figura(NivelFigura nivel, const QString& grupo, double real, double padrao,
                        std::optional<double> quebra = std::nullopt, double entrada = 2000)
{
    FiguraRendimento f;
    f.nivel = nivel;
    f.operacao = QStringLiteral("P");
    f.codigoFamilia = 100;
    f.codigoGrupo = grupo;
    f.tipo = grupo.isEmpty() ? QString() : QStringLiteral("PRODUTO");
    f.rendimentoReal = real;
    f.padraoPonderado = padrao;
    f.quebraReal = quebra;
    f.pesoEntrada = entrada;
    return f;
}

TEST(ComparacaoPeriodos, ChangesArePointsAndKilogramsAtThisPeriodsRawMaterial)
{
    const FigurasPeriodo atual{{QDate(2024, 3, 11), QDate(2024, 3, 17)},
                               {figura(NivelFigura::Familia, {}, 71.5, 72.0, 28.5, 2000),
                                figura(NivelFigura::Grupo, QStringLiteral(" 101.1"), 25.125, 25.0),
                                figura(NivelFigura::Grupo, QStringLiteral(" 101.3"), 3.0, 3.0)}};
    const FigurasPeriodo anterior{{QDate(2024, 3, 4), QDate(2024, 3, 10)},
                                  {figura(NivelFigura::Familia, {}, 72.25, 72.0, 27.75, 1500),
                                   figura(NivelFigura::Grupo, QStringLiteral(" 101.1"), 26.0, 25.5),
                                   figura(NivelFigura::Grupo, QStringLiteral(" 101.2"), 9.0, 9.5)}};
    const auto linhas = comparaPeriodos(atual, anterior);
    ASSERT_EQ(linhas.size(), 4u);

    const LinhaComparacao& familia = linhas[0];
    EXPECT_DOUBLE_EQ(*familia.variacaoPontos, -0.75);
    EXPECT_DOUBLE_EQ(*familia.variacaoKg, -15.0);  // at this week's 2,000 kg, not last week's 1,500
    EXPECT_DOUBLE_EQ(*familia.variacaoQuebraPontos, 0.75);
    EXPECT_DOUBLE_EQ(*familia.variacaoQuebraKg, 15.0);

    EXPECT_DOUBLE_EQ(*linhas[1].variacaoPontos, -0.875);
    EXPECT_DOUBLE_EQ(*linhas[1].variacaoKg, -17.5);
    EXPECT_FALSE(linhas[1].variacaoQuebraPontos);  // groups have no loss of their own

    // A group of this period only, then one of the other period only: figures on one side, no change.
    EXPECT_TRUE(linhas[2].atual);
    EXPECT_FALSE(linhas[2].outro);
    EXPECT_FALSE(linhas[2].variacaoPontos);
    EXPECT_EQ(linhas[3].linha.codigoGrupo, QStringLiteral(" 101.2"));
    EXPECT_FALSE(linhas[3].atual);
    EXPECT_TRUE(linhas[3].outro);
}

}  // namespace
}  // namespace zemor::desossa
