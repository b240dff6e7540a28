/*
 * Fetches two header texts with one prepared statement that takes just the company and the mother
 * order from the filters, and returns both columns as text from the row the query opens on.
 */
#include "zemor/desossa/queries/cabecalho_filtros.h"

#include "zemor/db/query.h"
#include "zemor/desossa/queries/consultas_relatorio.h"

namespace zemor::desossa {

CabecalhoFiltros leCabecalhoFiltros(const FiltrosRelatorio& filtros)
{
    db::Query q;
    q.setSql(textoSql(QStringLiteral("cabecalho_filtros.sql")));
    q.prepare();
    q.bindInt(QStringLiteral("codigo_empresa"), filtros.codigoEmpresa);
    q.bindInt(QStringLiteral("id_tabela_pcp_mae"), filtros.idTabelaPcpMae);
    q.open();
    return {q.value(QStringLiteral("P_EMPRESA")).toString(), q.value(QStringLiteral("P_TABELA_MAE")).toString()};
}

}  // namespace zemor::desossa
