#include "zemor/desossa/queries/somas_execucao.h"

#include "zemor/db/database.h"
#include "zemor/db/engine.h"
#include "zemor/db/query.h"
#include "zemor/db/session.h"
#include "zemor/desossa/queries/consultas_relatorio.h"

namespace zemor::desossa {

namespace {

// Whether the connection has the temporary table already: dropping one that
// is not there would make the server print a notice.
bool existeTemporaria(const QString& databaseName, bool sqlite, const QString& tabela)
{
    db::Query existe(databaseName);
    existe.setSql(sqlite ? QStringLiteral("select count(*) from temp.sqlite_master where type = 'table' and name = :nome")
                         : QStringLiteral("select count(*) from pg_catalog.pg_class c"
                                          " where c.relname = :nome and c.relnamespace = pg_catalog.pg_my_temp_schema()"));
    existe.bindText(QStringLiteral("nome"), tabela);
    existe.open();
    return existe.value(0).toLongLong() > 0;
}

// Replaces the temporary table `tabela` by the one the statement `recurso`
// creates. The drop names the temporary schema: on SQLite an unqualified name
// could reach a permanent table of that name.
void recria(const QString& databaseName, const QString& tabela, const QString& recurso)
{
    const bool sqlite = db::Session::defaultSession().database(databaseName).engine() == db::Engine::SQLite;
    if (existeTemporaria(databaseName, sqlite, tabela)) {
        db::Query apaga(databaseName);
        apaga.setSql(QStringLiteral("drop table %1.%2").arg(sqlite ? QStringLiteral("temp") : QStringLiteral("pg_temp"),
                                                             tabela));
        apaga.execute();
    }
    db::Query cria(databaseName);
    cria.setSql(textoSql(recurso));
    cria.execute();
    // The server's planner knows nothing of a new table until it is analysed
    // (no background process sees temporary tables), and guessed a handful of
    // rows: nested loops over thousands.
    if (!sqlite) {
        db::Query analisa(databaseName);
        analisa.setSql(QStringLiteral("analyze pg_temp.%1").arg(tabela));
        analisa.execute();
    }
}

}  // namespace

void GravaPesagensExecucao(const QString& databaseName, bool quebraLinhaAbate)
{
    recria(databaseName, QStringLiteral("zemor_pesagens_execucao"),
           quebraLinhaAbate ? QStringLiteral("pesagens_execucao_linha_abate.sql")
                            : QStringLiteral("pesagens_execucao.sql"));
}

void GravaProducaoExecucao(const QString& databaseName)
{
    recria(databaseName, QStringLiteral("zemor_lotes_execucao"), QStringLiteral("lotes_execucao.sql"));
    recria(databaseName, QStringLiteral("zemor_sobras_execucao"), QStringLiteral("sobras_execucao.sql"));
    recria(databaseName, QStringLiteral("zemor_estoque_execucao"), QStringLiteral("estoque_execucao.sql"));
}

}  // namespace zemor::desossa
