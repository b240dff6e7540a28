/*
 * Ties each check's code to its severity, its help text and the function that carries it out.
 * Callers walk the table and call through the stored pointers, so adding or moving a check changes
 * data and no control flow. The order matters: findings are reported in it, and the lines run from
 * errors through warnings to information.
 */
#include "verificacoes_internas.h"

namespace zemor::desossa {

// The table is handed out by const reference, so callers share one copy and cannot reorder it or
// change a severity.
const std::vector<DefinicaoVerificacao>& catalogoVerificacoes()
{
    using S = Severidade;
    // Built on the first call and kept until the program ends. Each line fills
    // DefinicaoVerificacao by position (code, severity, help, function), so a field added in the
    // middle of that struct shifts these lines. The texts are literals, which the stored pointers
    // may go on pointing at.
    static const std::vector<DefinicaoVerificacao> catalogo = {
        // code, severity, what it checks, function -- one line a check
        {"SAIDA_ACIMA_ENTRADA", S::Erro, "saída acima da entrada (rendimento acima de 100 %) de família ou grupo",
         verificaSaidaAcimaEntrada},
        {"RENDIMENTO_GRUPO_ACIMA_100", S::Erro, "grupo com rendimento acima de 100 % da sua matéria-prima",
         verificaRendimentoGrupoAcima100},
        {"PERDA_NEGATIVA", S::Erro, "perda real negativa", verificaPerdaNegativa},
        {"PRODUCAO_SEM_PADRAO", S::Erro, "produção sem nenhum padrão (produto, grupo ou meta ponderada)",
         verificaProducaoSemPadrao},
        {"PERDA_ACIMA_LIMITE", S::Aviso, "perda real acima do limite", verificaPerdaAcimaLimite},
        {"PRODUTO_SEM_PADRAO", S::Aviso, "produto produzido sem padrão próprio", verificaProdutoSemPadrao},
        {"PRODUTO_SEM_PRECO", S::Aviso, "produto sem preço em vigor, valorado em zero", verificaProdutoSemPreco},
        {"GRUPO_SEM_META", S::Aviso, "grupo sem meta ponderada onde o método da empresa a pede", verificaGrupoSemMeta},
        {"PADRAO_FORA_DO_METODO", S::Aviso, "padrões que não cabem no método de ponderação da empresa",
         verificaPadraoForaDoMetodo},
        {"VARIACAO_GRUPO", S::Aviso, "variação do grupo além do limite", verificaVariacaoGrupo},
        {"ORDEM_SEM_SAIDA", S::Aviso, "ordem com matéria-prima e sem saída", verificaOrdemSemSaida},
        {"ORDEM_SEM_ENTRADA", S::Aviso, "ordem com saída e sem matéria-prima", verificaOrdemSemEntrada},
        {"LOTE_OUTRA_FAMILIA", S::Aviso, "lote lido por ordem de outra família", verificaLoteOutraFamilia},
        {"SOBRA_ANTERIOR_ALTA", S::Aviso, "sobra de períodos anteriores acima do limite", verificaSobraAnteriorAlta},
        {"PESO_MEDIO_CAIXA", S::Aviso, "peso médio de caixa longe do usual do produto", verificaPesoMedioCaixa},
        {"PESAGENS_DESCARTADAS", S::Informacao, "pesagens fora da matéria-prima por retorno", verificaPesagensDescartadas},
        {"ORDEM_ABERTA", S::Informacao, "ordens do período ainda abertas (sem padrões gravados)", verificaOrdemAberta},
    };
    return catalogo;
}

}  // namespace zemor::desossa
