#include "zemor/desossa/analise/ordens_cobertas.h"

#include "zemor/db/dialect.h"
#include "zemor/db/query.h"
#include "zemor/desossa/analise/consulta_analise.h"
#include "zemor/desossa/queries/consultas_relatorio.h"

namespace zemor::desossa {

void gravaOrdensCobertas(const QString& nomeBanco, const FiltrosRelatorio& filtros)
{
    // Created with its key, not from the select: each order is found by it.
    const QString tabela = db::emptyTemporaryTable(nomeBanco, QStringLiteral("zemor_ordens_cobertas"),
                                                   textoSql(QStringLiteral("ordens_cobertas_tabela.sql")));
    db::Query grava(nomeBanco);
    preparaConsultaAnalise(grava, QStringLiteral("ordens_cobertas_grava.sql"), filtros);
    grava.execute();
    // Without fresh statistics the planner takes the orders for one row and
    // loops over the run tables.
    db::refreshTemporaryTableStatistics(nomeBanco, tabela);
}

}  // namespace zemor::desossa
