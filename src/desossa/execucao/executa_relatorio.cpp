// The run's one entry: the request checked, the run prepared, each destination.
#include "zemor/data/rotinas_banco.h"
#include "zemor/desossa/execucao/execucao_relatorio.h"
#include "zemor/desossa/execucao/verificacao_filtros.h"
#include "zemor/desossa/queries/ordens_producao.h"

namespace zemor::desossa {

namespace {

// The filters as the run uses them: the company taken and checked, the line checked.
FiltrosRelatorio filtrosVerificados(const PedidoRelatorio& pedido)
{
    FiltrosRelatorio f = pedido.filtros;
    if (pedido.empresaAtual) {
        f.codigoEmpresa = data::EmpresaAtual().toInt();
        if (f.codigoEmpresa == 0) throw ErroFiltro(QStringLiteral("O banco não tem empresa atual: informe a empresa."));
    }
    verificaEmpresaELinha(f);
    return f;
}

}  // namespace

ResultadoRelatorio ExecucaoRelatorio::executa(const PedidoRelatorio& pedido)
{
    const DestinosRelatorio& destinos = pedido.destinos;
    const FiltrosRelatorio filtros = filtrosVerificados(pedido);
    const RotulosRelatorio rotulos = pedido.rotulos ? *pedido.rotulos : rotulosDosFiltros(filtros);
    const ContextoSecao contexto{filtros, rotulos, nomeBanco_};
    try {
        // Sections that read other periods go first: the run's own tables are written after them.
        preparaSecoes(pedido, contexto);
        prepara(filtros, rotulos);
    } catch (const ErroConversao& e) {
        throw ErroFiltro(QStringLiteral("Ordem de produção inválida: %1.").arg(QString::fromUtf8(e.what())));
    }
    for (const auto& secao : secoes_) secao->calcula(ContextoSecao{filtros_, rotulos_, nomeBanco_});

    ResultadoRelatorio resultado;
    resultado.arquivos = gravaArquivos(destinos);
    if (destinos.imprime) resultado.impresso = imprime(destinos.janela);
    if (destinos.visualiza) visualiza();
    return resultado;
}

ResultadoRelatorio executaRelatorio(const PedidoRelatorio& pedido)
{
    ExecucaoRelatorio execucao;
    ResultadoRelatorio resultado = execucao.executa(pedido);
    execucao.fechaConsultas();
    return resultado;
}

}  // namespace zemor::desossa
