// Which added sections a run makes, in the order they print after the report.
#include "zemor/desossa/execucao/secoes_pedidas.h"

namespace zemor::desossa {

std::vector<std::unique_ptr<SecaoAdicional>> secoesPedidas(const SecoesRelatorio& secoes)
{
    (void)secoes;
    std::vector<std::unique_ptr<SecaoAdicional>> feitas;
    return feitas;
}

QStringList arquivosDasSecoes()
{
    return {};
}

}  // namespace zemor::desossa
