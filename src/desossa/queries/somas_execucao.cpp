#include "zemor/desossa/queries/somas_execucao.h"

#include "zemor/db/dialect.h"
#include "zemor/desossa/queries/consultas_relatorio.h"

namespace zemor::desossa {

void GravaPesagensExecucao(const QString& databaseName, bool quebraLinhaAbate)
{
    db::fillTemporaryTable(databaseName, QStringLiteral("zemor_pesagens_execucao"),
                           textoSql(quebraLinhaAbate ? QStringLiteral("pesagens_execucao_linha_abate.sql")
                                                     : QStringLiteral("pesagens_execucao.sql")));
}

void GravaProducaoExecucao(const QString& databaseName)
{
    db::fillTemporaryTable(databaseName, QStringLiteral("zemor_lotes_execucao"), textoSql(QStringLiteral("lotes_execucao.sql")));
    db::fillTemporaryTable(databaseName, QStringLiteral("zemor_sobras_execucao"), textoSql(QStringLiteral("sobras_execucao.sql")));
    db::fillTemporaryTable(databaseName, QStringLiteral("zemor_estoque_execucao"), textoSql(QStringLiteral("estoque_execucao.sql")));
}

}  // namespace zemor::desossa
