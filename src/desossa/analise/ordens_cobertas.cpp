#include "zemor/desossa/analise/ordens_cobertas.h"

#include "zemor/db/database.h"
#include "zemor/db/query.h"
#include "zemor/db/session.h"
#include "zemor/desossa/analise/consulta_analise.h"
#include "zemor/desossa/queries/consultas_relatorio.h"

namespace zemor::desossa {

namespace {

void executa(const QString& nomeBanco, const QString& sql)
{
    db::Query comando(nomeBanco);
    comando.setSql(sql);
    comando.execute();
}

}  // namespace

void gravaOrdensCobertas(const QString& nomeBanco, const FiltrosRelatorio& filtros)
{
    const bool servidor = db::Session::defaultSession().database(nomeBanco).engine() != db::Engine::SQLite;
    db::Query existe(nomeBanco);
    existe.setSql(servidor ? QStringLiteral("select count(*) from pg_catalog.pg_class c where c.relname = "
                                            "'zemor_ordens_cobertas' and c.relnamespace = pg_catalog.pg_my_temp_schema()")
                           : QStringLiteral("select count(*) from temp.sqlite_master where type = 'table' and name = "
                                            "'zemor_ordens_cobertas'"));
    existe.open();
    // Emptied, not dropped: a truncated server table keeps no dead rows.
    if (existe.value(0).toLongLong() == 0)
        executa(nomeBanco, textoSql(QStringLiteral("ordens_cobertas_tabela.sql")));
    else
        executa(nomeBanco, servidor ? QStringLiteral("truncate pg_temp.zemor_ordens_cobertas")
                                    : QStringLiteral("delete from temp.zemor_ordens_cobertas"));
    db::Query grava(nomeBanco);
    preparaConsultaAnalise(grava, QStringLiteral("ordens_cobertas_grava.sql"), filtros);
    grava.execute();
    // No background process analyses a temporary table: without this the
    // planner takes the orders for one row and loops over the run tables.
    if (servidor) executa(nomeBanco, QStringLiteral("analyze pg_temp.zemor_ordens_cobertas"));
}

}  // namespace zemor::desossa
