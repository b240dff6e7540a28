// Which added sections a run makes, in the order they print after the report.
#include "zemor/desossa/execucao/secoes_pedidas.h"

#include "zemor/desossa/analise/secao_analise.h"

namespace zemor::desossa {

std::vector<std::unique_ptr<SecaoAdicional>> secoesPedidas(const SecoesRelatorio& secoes)
{
    std::vector<std::unique_ptr<SecaoAdicional>> feitas;
    if (secoes.analise) feitas.push_back(std::make_unique<SecaoAnalise>());
    return feitas;
}

QStringList arquivosDasSecoes()
{
    return {QStringLiteral("balanco.csv"), QStringLiteral("verificacoes.csv")};
}

}  // namespace zemor::desossa
