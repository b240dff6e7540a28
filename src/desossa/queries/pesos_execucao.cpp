#include "zemor/desossa/queries/pesos_execucao.h"

#include "zemor/db/query.h"

namespace zemor::desossa {

PesoInvalido::PesoInvalido(const QString& origem, qlonglong ordem, qlonglong produto)
    : std::runtime_error(QStringLiteral("Peso infinito ou não numérico em %1 da ordem de produção %2, produto %3: "
                                        "corrija o peso antes de emitir o relatório.")
                             .arg(origem)
                             .arg(ordem)
                             .arg(produto)
                             .toStdString())
{
}

void verificaPesosExecucao(const QString& databaseName, const QString& tabela, const QString& coluna,
                           const QString& origem)
{
    // Neither an infinity nor NaN is at most a bound that no weight column
    // reaches (NaN is greater than every number in PostgreSQL's NUMERIC, and
    // compares false in SQLite); NULL is no weight and passes.
    db::Query q(databaseName);
    q.setSql(QStringLiteral("select t.id_tabela_pcp, t.sequencial_produto from %1 t\n"
                            " where not (abs(t.%2) <= 1e300)\n"
                            " order by t.id_tabela_pcp, t.sequencial_produto")
                 .arg(tabela, coluna));
    q.open();
    if (q.isEmpty()) return;
    throw PesoInvalido(origem, q.value(0).toLongLong(), q.value(1).toLongLong());
}

}  // namespace zemor::desossa
