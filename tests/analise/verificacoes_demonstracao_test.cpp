// The checks on the demo plant's week: a well-run room raises nothing but what
// the generator plants on purpose, and what is worth knowing of any week.
#include <gtest/gtest.h>

#include <QDate>
#include <QSet>
#include <QStringList>

#include <string>

#include "zemor/db/database.h"
#include "zemor/desossa/analise/verificacoes.h"
#include "zemor/desossa/queries/consultas_relatorio.h"
#include "zemor/desossa/queries/ordens_producao.h"
#include "zemor/test/planta_demonstracao.h"

namespace zemor::test {
namespace {

class VerificacoesDemonstracaoTest : public PlantaDemonstracao {};

// Sorted, one a line: a difference reads at a glance.
std::string lista(const QStringList& itens)
{
    QStringList ordenados = itens;
    ordenados.sort();
    return ordenados.join(QLatin1Char('\n')).toStdString();
}

TEST_P(VerificacoesDemonstracaoTest, ACleanWeekRaisesOnlyThePlantedOutliers)
{
    // What needs looking at is only what was planted, each outlier where it was
    // planted (company 2's reclassifications and reprocessing of the last day:
    // plant_outliers.cpp, plant_standard_outliers.cpp), once, as "code family/operation".
    const QStringList plantadas{
        QStringLiteral("SAIDA_ACIMA_ENTRADA 3/C"),   QStringLiteral("RENDIMENTO_GRUPO_ACIMA_100 3/C"),
        QStringLiteral("PERDA_NEGATIVA 3/C"),        QStringLiteral("PRODUTO_SEM_PADRAO 3/C"),
        QStringLiteral("PESO_MEDIO_CAIXA 3/C"),      QStringLiteral("LOTE_OUTRA_FAMILIA 3/C"),
        QStringLiteral("ORDEM_SEM_SAIDA 2/C"),       QStringLiteral("PERDA_ACIMA_LIMITE 2/C"),
        QStringLiteral("SOBRA_ANTERIOR_ALTA 2/C"),   QStringLiteral("ORDEM_SEM_ENTRADA 1/C"),
        QStringLiteral("PESO_MEDIO_CAIXA 1/C"),      QStringLiteral("PADRAO_FORA_DO_METODO 1/R"),
        QStringLiteral("PRODUCAO_SEM_PADRAO 1/R"),   QStringLiteral("GRUPO_SEM_META 2/R"),
        QStringLiteral("VARIACAO_GRUPO 3/R")};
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
        QSet<QString> informacoes;
        QStringList aOlhar;
        for (const auto& v : achados) {
            if (v.severidade == desossa::Severidade::Informacao)
                informacoes.insert(v.codigo);
            else
                aOlhar << QStringLiteral("%1 %2/%3").arg(v.codigo).arg(v.codigoFamilia).arg(v.operacao);
        }
        EXPECT_EQ(lista(QStringList(informacoes.begin(), informacoes.end())),
                  lista({QStringLiteral("ORDEM_ABERTA"), QStringLiteral("PESAGENS_DESCARTADAS")}));
        EXPECT_EQ(lista(aOlhar), lista(empresa == 1 ? QStringList{} : plantadas));
        consultas.fechaConsultas();
    }
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(VerificacoesDemonstracaoTest);

}  // namespace
}  // namespace zemor::test
