// Which added sections a run makes, in the order they print after the report.
#include "zemor/desossa/execucao/secoes_pedidas.h"

#include "zemor/desossa/analise/secao_analise.h"
#include "zemor/desossa/evolucao/secao_comparacao.h"
#include "zemor/desossa/evolucao/secao_tendencia.h"
#include "zemor/desossa/valores/secao_valores.h"

namespace zemor::desossa {

// The order of the tests is the print order, and gravaArquivos() exports in it too.
std::vector<std::unique_ptr<SecaoAdicional>> secoesPedidas(const SecoesRelatorio& secoes)
{
    std::vector<std::unique_ptr<SecaoAdicional>> feitas;
    // The valuation request also goes to the analysis, so it can affect two sections.
    if (secoes.analise) feitas.push_back(std::make_unique<SecaoAnalise>(secoes.valores));
    if (secoes.comparacao) feitas.push_back(std::make_unique<SecaoComparacao>(*secoes.comparacao));
    if (secoes.tendencia) feitas.push_back(std::make_unique<SecaoTendencia>(*secoes.tendencia));
    if (secoes.valores) feitas.push_back(std::make_unique<SecaoValores>(*secoes.valores));
    return feitas;
}

QStringList arquivosDasSecoes()
{
    // Section files are named after their data set plus ".csv", so a new data set "x" needs
    // "x.csv" here; otherwise a folder containing it would not match the list given to PastaSaida.
    return {QStringLiteral("balanco.csv"), QStringLiteral("verificacoes.csv"), QStringLiteral("comparacao.csv"),
            QStringLiteral("tendencia.csv"), QStringLiteral("valores.csv")};
}

}  // namespace zemor::desossa
