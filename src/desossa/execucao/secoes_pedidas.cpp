// Which added sections a run makes, in the order they print after the report.
#include "zemor/desossa/execucao/secoes_pedidas.h"

#include "zemor/desossa/valores/secao_valores.h"

namespace zemor::desossa {

std::vector<std::unique_ptr<SecaoAdicional>> secoesPedidas(const SecoesRelatorio& secoes)
{
    (void)secoes;
    std::vector<std::unique_ptr<SecaoAdicional>> feitas;
    if (secoes.valores) feitas.push_back(std::make_unique<SecaoValores>(*secoes.valores));
    return feitas;
}

QStringList arquivosDasSecoes()
{
    return {QStringLiteral("valores.csv")};
}

}  // namespace zemor::desossa
