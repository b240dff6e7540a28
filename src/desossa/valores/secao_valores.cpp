/*
 * Builds the priced section of a report. calcula reads the families of a run, values each with the
 * prices chosen by the request and stores the results with the heading data; paginas and conjuntos
 * then only read that stored state. So calcula has to run before either of them, and running it
 * again replaces the earlier families.
 */
#include "zemor/desossa/valores/secao_valores.h"

#include <QFileInfo>

#include "zemor/data/rotinas_banco.h"
#include "zemor/desossa/valores/conjunto_valores.h"
#include "zemor/desossa/valores/precos_vigentes.h"
#include "zemor/desossa/valores/saidas_execucao.h"

namespace zemor::desossa {

SecaoValores::SecaoValores(PedidoValores pedido) : pedido_(std::move(pedido)) {}

void SecaoValores::calcula(const ContextoSecao& contexto)
{
    const FiltrosRelatorio& filtros = contexto.filtros;
    const QDate dia = filtros.dataMovimentoFinal;
    const PrecosVigentes precos = precosDoPedido(contexto.nomeBanco, filtros, pedido_);
    familias_.clear();
    for (const SaidaFamilia& saida : leSaidasDaExecucao(contexto.nomeBanco, filtros))
        familias_.push_back(valoraFamilia(saida, precos));

    empresa_ = QStringLiteral("%1 - %2").arg(filtros.codigoEmpresa).arg(data::NomeEmpresa(filtros.codigoEmpresa));
    linha_ = contexto.rotulos.descricaoLinha;
    inicio_ = filtros.dataMovimento;
    fim_ = dia;
    // Built from familias_, so this has to follow the loop that fills it.
    dados_.openOn(conjuntoValores(familias_));
}

report::PageModel SecaoValores::paginas(const report::FillOptions& opcoes)
{
    const QString& formato = opcoes.formats.shortDateFormat;
    CabecalhoDesvios cabecalho;
    cabecalho.empresa = empresa_;
    cabecalho.linha = linha_;
    cabecalho.periodo = QStringLiteral("%1 a %2").arg(inicio_.toString(formato), fim_.toString(formato));
    cabecalho.precos = QStringLiteral("em vigor em %1").arg(fim_.toString(formato));
    if (!pedido_.arquivoPrecos.isEmpty())
        cabecalho.precos += QStringLiteral(", arquivo %1").arg(QFileInfo(pedido_.arquivoPrecos).fileName());
    return paginasDesvios(familias_, cabecalho, opcoes);
}

std::vector<ConjuntoSecao> SecaoValores::conjuntos()
{
    // Hands out the address of a member, so the section must outlive whoever reads the set.
    return {ConjuntoSecao{QStringLiteral("valores"), &dados_}};
}

}  // namespace zemor::desossa
