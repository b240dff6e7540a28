/*
 * Checks a request's company and line against the database and looks up the header labels for a
 * run that was given none. executa() has the filters checked first and asks for labels only
 * afterwards, so rotulosDosFiltros() works with a company and line already accepted. The lot is
 * checked only during that label lookup. Refusals are thrown as ErroFiltro with a message for the
 * user, while the small query helpers report "not found" through an empty result.
 */
#include "zemor/desossa/execucao/verificacao_filtros.h"

#include <optional>

#include "zemor/db/query.h"
#include "zemor/desossa/queries/lotes.h"

namespace zemor::desossa {

namespace {

// The company as the form's company list has it: permitted, with its weighting method.
std::optional<int> metodoDaEmpresa(int codigoEmpresa)
{
    db::Query q;
    q.setSql(QStringLiteral("select p.metodo_rendimento_ponderado as METODO\n"
                            "  from zemor_fis.empresa e\n"
                            "  join zemor_pcp.parametros p on p.codigo_empresa = e.codigo_empresa\n"
                            " where e.codigo_empresa = :empresa\n"
                            "   and e.codigo_empresa in (select ep.codigo_empresa from zemor.empresas_permitidas ep)"));
    q.bindInt(QStringLiteral("empresa"), codigoEmpresa);
    q.open();
    // No row can mean an unknown company, one without parameters or one not permitted; the
    // caller's message covers these together.
    if (q.isEmpty()) return std::nullopt;
    // A null method is read as 0 and still counts as a company found; only a missing row gives
    // nullopt.
    return int(q.value(QStringLiteral("METODO")).toLongLong());
}

// A deboning line of the company, as the form's line list has it.
bool linhaDaEmpresa(int idLinha, int codigoEmpresa)
{
    db::Query q;
    // Company and process type are part of the condition, so an existing line of another company,
    // or one that is not of type 'D', is refused as well.
    q.setSql(QStringLiteral("select l.id_linha_producao\n"
                            "  from zemor_pcp.linha_producao l\n"
                            " where l.id_linha_producao = :linha\n"
                            "   and l.tipo_processo = 'D'\n"
                            "   and l.codigo_empresa = :empresa\n"
                            "   and l.codigo_empresa in (select ep.codigo_empresa from zemor.empresas_permitidas ep)"));
    q.bindInt(QStringLiteral("linha"), idLinha);
    q.bindInt(QStringLiteral("empresa"), codigoEmpresa);
    q.open();
    return !q.isEmpty();
}

// The first column of the first row, or null.
QVariant primeiroValor(const QString& sql, const QString& parametro, int valor)
{
    db::Query q;
    q.setSql(sql);
    q.bindInt(parametro, valor);
    q.open();
    // The null QVariant becomes "" with toString() and 0 with toInt(), which the label code relies
    // on when there is no row.
    return q.isEmpty() ? QVariant() : q.value(0);
}

}  // namespace

void verificaEmpresaELinha(FiltrosRelatorio& filtros)
{
    const std::optional<int> metodo = metodoDaEmpresa(filtros.codigoEmpresa);
    if (!metodo)
        throw ErroFiltro(QStringLiteral("Empresa %1 não encontrada ou não permitida.").arg(filtros.codigoEmpresa));
    // Written before the line is checked, so the filters are already changed if the line is then
    // refused; executa() passes a copy of the request's filters.
    filtros.metodoRendimentoPonderado = *metodo;
    if (filtros.idLinhaProducao != 0 && !linhaDaEmpresa(filtros.idLinhaProducao, filtros.codigoEmpresa))
        throw ErroFiltro(QStringLiteral("Linha de produção %1 não encontrada entre as linhas de desossa da empresa %2.")
                             .arg(filtros.idLinhaProducao)
                             .arg(filtros.codigoEmpresa));
}

RotulosRelatorio rotulosDosFiltros(const FiltrosRelatorio& filtros)
{
    RotulosRelatorio r;
    r.descricaoLinha = QStringLiteral("<Todas>");
    if (filtros.idLinhaProducao != 0)
        r.descricaoLinha = QString::number(filtros.idLinhaProducao) + QStringLiteral(" - ") +
                           primeiroValor(QStringLiteral("select descricao from zemor_pcp.linha_producao"
                                                        " where id_linha_producao = :linha"),
                                         QStringLiteral("linha"), filtros.idLinhaProducao)
                               .toString();
    r.familia = QStringLiteral("<Todas>");
    // The family label is the description alone, without its code; a code with no row leaves it
    // empty.
    if (filtros.codigoFamilia != 0)
        r.familia =
            primeiroValor(QStringLiteral("select descricao from zemor_pcp.familia where codigo_familia = :codigo"),
                          QStringLiteral("codigo"), filtros.codigoFamilia)
                .toString();
    r.lote = QStringLiteral("<Todos>");
    if (filtros.numeroLote != 0) {
        const std::optional<QString> lote =
            descricaoLote(filtros.numeroLote, filtros.codigoFamilia, filtros.idLinhaProducao);
        // Unlike the other labels, a missing lot stops the run: the lookup also takes the family
        // and line, so a lot that exists elsewhere can be refused.
        if (!lote)
            throw ErroFiltro(QStringLiteral("Lote %1 não encontrado entre os lotes da família e da linha escolhidas.")
                                 .arg(filtros.numeroLote));
        r.lote = *lote;
    }
    // The reception filter is on the form only where the company relates receptions to orders.
    r.mostraRecepcao = primeiroValor(QStringLiteral("select relaciona_recepcao_com_op from zemor_pcp.parametros"
                                                    " where codigo_empresa = :empresa"),
                                     QStringLiteral("empresa"), filtros.codigoEmpresa)
                           .toInt() == 1;
    r.recepcao = QStringLiteral("<Todos>");
    // A list of only spaces counts as no list and gives "<Todas>"; for a list such as "500" the
    // label stays empty.
    r.ordensProducao = filtros.ordensProducao.trimmed().isEmpty() ? QStringLiteral("<Todas>") : QString();
    return r;
}

}  // namespace zemor::desossa
