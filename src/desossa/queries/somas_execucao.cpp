#include "zemor/desossa/queries/somas_execucao.h"

#include "zemor/db/database.h"
#include "zemor/db/engine.h"
#include "zemor/db/query.h"
#include "zemor/db/session.h"
#include "zemor/desossa/queries/consultas_relatorio.h"
#include "zemor/desossa/queries/pesos_execucao.h"

namespace zemor::desossa {

namespace {

// Whether the connection has the temporary table already.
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

void executa(const QString& databaseName, const QString& sql)
{
    db::Query comando(databaseName);
    comando.setSql(sql);
    comando.execute();
}

// Fills the temporary table `tabela` with the rows of the select in
// `recurso`: the first time on a connection it creates the table from them
// (its columns typed as the select types them), later it empties and refills
// it. The temporary schema is named: on SQLite an unqualified name could reach
// a permanent table of that name.
QString temporariaDe(const QString& databaseName, const QString& tabela)
{
    const bool sqlite = db::Session::defaultSession().database(databaseName).engine() == db::Engine::SQLite;
    return (sqlite ? QStringLiteral("temp.") : QStringLiteral("pg_temp.")) + tabela;
}

void grava(const QString& databaseName, const QString& tabela, const QString& recurso)
{
    const bool sqlite = db::Session::defaultSession().database(databaseName).engine() == db::Engine::SQLite;
    const QString temporaria = temporariaDe(databaseName, tabela);
    const QString linhas = textoSql(recurso);
    if (existeTemporaria(databaseName, sqlite, tabela)) {
        // Emptied, not dropped: the server plans the same table again, with the
        // statistics it has; and a truncated table keeps no dead rows, which no
        // background process would clear from a temporary one.
        executa(databaseName, (sqlite ? QStringLiteral("delete from ") : QStringLiteral("truncate ")) + temporaria);
        executa(databaseName, QStringLiteral("insert into %1\n%2").arg(temporaria, linhas));
        return;
    }
    executa(databaseName, QStringLiteral("create temporary table %1 as\n%2").arg(tabela, linhas));
    // The server's planner knows nothing of a new table until it is analysed
    // (no background process sees temporary tables), and guessed a handful of
    // rows: nested loops over thousands.
    if (!sqlite) executa(databaseName, QStringLiteral("analyze ") + temporaria);
}

// Every statement of the run sums from these tables: a weight that is no
// number is refused here, where the printed and the exported run both pass.
void verifica(const QString& databaseName, const QString& tabela, const QString& coluna, const QString& origem)
{
    verificaPesosExecucao(databaseName, temporariaDe(databaseName, tabela), coluna, origem);
}

}  // namespace

void GravaPesagensExecucao(const QString& databaseName, bool quebraLinhaAbate)
{
    grava(databaseName, QStringLiteral("zemor_pesagens_execucao"),
           quebraLinhaAbate ? QStringLiteral("pesagens_execucao_linha_abate.sql")
                            : QStringLiteral("pesagens_execucao.sql"));
    verifica(databaseName, QStringLiteral("zemor_pesagens_execucao"), QStringLiteral("peso_liquido"),
             QStringLiteral("pesagens da desossa"));
}

void GravaProducaoExecucao(const QString& databaseName)
{
    grava(databaseName, QStringLiteral("zemor_lotes_execucao"), QStringLiteral("lotes_execucao.sql"));
    grava(databaseName, QStringLiteral("zemor_sobras_execucao"), QStringLiteral("sobras_execucao.sql"));
    grava(databaseName, QStringLiteral("zemor_estoque_execucao"), QStringLiteral("estoque_execucao.sql"));
    verifica(databaseName, QStringLiteral("zemor_lotes_execucao"), QStringLiteral("peso"),
             QStringLiteral("lotes produzidos"));
    verifica(databaseName, QStringLiteral("zemor_sobras_execucao"), QStringLiteral("peso"),
             QStringLiteral("sobras de produção lidas"));
    verifica(databaseName, QStringLiteral("zemor_estoque_execucao"), QStringLiteral("quantidade"),
             QStringLiteral("entradas de estoque"));
}

}  // namespace zemor::desossa
