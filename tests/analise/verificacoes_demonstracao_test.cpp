// The checks on the demo plant's week: a well-run room raises nothing but what
// the generator plants on purpose, and what is worth knowing of any week.
#include <gtest/gtest.h>

#include <QDate>
#include <QSet>

#include "zemor/db/database.h"
#include "zemor/desossa/analise/verificacoes.h"
#include "zemor/desossa/queries/consultas_relatorio.h"
#include "zemor/desossa/queries/ordens_producao.h"
#include "zemor/test/planta_demonstracao.h"

namespace zemor::test {
namespace {

class VerificacoesDemonstracaoTest : public PlantaDemonstracao {};

TEST_P(VerificacoesDemonstracaoTest, ACleanWeekRaisesOnlyThePlantedOutliers)
{
    for (const int empresa : {1, 2}) {
        SCOPED_TRACE(empresa);
        const desossa::FiltrosRelatorio f = semana(empresa);
        desossa::PreparaOrdensProducao(f);
        desossa::ConsultasRelatorio consultas;
        consultas.abreRelatorio(f);
        consultas.AbreSubRelatorio(f);
        const desossa::Balanco b = desossa::calculaBalanco(db::moduleDatabaseName(), f);
        // Valued at the demo's price list, which prices every product the plant makes.
        const auto achados = desossa::verificaExecucao(
            {db::moduleDatabaseName(), f, b, desossa::LimitesAnalise{}, {}, {}, false,
             desossa::precosDaTabela(db::moduleDatabaseName(), empresa, f.dataMovimentoFinal)});
        QSet<QString> codigos;
        for (const auto& v : achados) {
            codigos.insert(v.codigo);
            // What needs looking at is only what was planted: company 2's reclassifications of the last day.
            if (v.severidade != desossa::Severidade::Informacao) {
                EXPECT_EQ(empresa, 2) << v.texto.toStdString();
                EXPECT_EQ(v.operacao, QStringLiteral("C")) << v.texto.toStdString();
            }
        }
        const QSet<QString> informacoes{QStringLiteral("ORDEM_ABERTA"), QStringLiteral("PESAGENS_DESCARTADAS")};
        const QSet<QString> plantadas{QStringLiteral("SAIDA_ACIMA_ENTRADA"), QStringLiteral("RENDIMENTO_GRUPO_ACIMA_100"),
                                      QStringLiteral("PERDA_NEGATIVA"), QStringLiteral("PRODUTO_SEM_PADRAO"),
                                      QStringLiteral("PESO_MEDIO_CAIXA"), QStringLiteral("LOTE_OUTRA_FAMILIA"),
                                      QStringLiteral("ORDEM_SEM_SAIDA"), QStringLiteral("ORDEM_SEM_ENTRADA"),
                                      QStringLiteral("SOBRA_ANTERIOR_ALTA"), QStringLiteral("PERDA_ACIMA_LIMITE")};
        EXPECT_EQ(codigos, empresa == 1 ? informacoes : informacoes + plantadas);
        consultas.fechaConsultas();
    }
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(VerificacoesDemonstracaoTest);

}  // namespace
}  // namespace zemor::test
