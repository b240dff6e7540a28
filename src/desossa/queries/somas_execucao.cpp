/*
 * Fills the run's temporary tables and checks the weight column of each as soon as it is filled.
 * The weighings are written apart from lots, leftover and stock because the main query needs them
 * at once, while ConsultasRelatorio puts off the other three until an output is really fetched.
 * The tables belong to the connection, so the database name given here must be the one the
 * report's queries use.
 */
#include "zemor/desossa/queries/somas_execucao.h"

#include "zemor/db/dialect.h"
#include "zemor/desossa/queries/consultas_relatorio.h"
#include "zemor/desossa/queries/pesos_execucao.h"

namespace zemor::desossa {

namespace {

// Every statement of the run sums from these tables: a weight that is no
// number is refused here, where the printed and the exported run both pass.
void gravaVerificando(const QString& databaseName, const QString& tabela, const QString& recurso,
                      const QString& colunaPeso, const QString& origem)
{
    // The fill runs first, as an argument, and returns the table name that the check then reads.
    verificaPesosExecucao(databaseName, db::fillTemporaryTable(databaseName, tabela, textoSql(recurso)), colunaPeso,
                          origem);
}

// The same, the server summing the same rows order by order (`recursoServidor`).
void gravaVerificando(const QString& databaseName, const QString& tabela, const QString& recurso,
                      const QString& recursoServidor, const QString& colunaPeso, const QString& origem)
{
    verificaPesosExecucao(databaseName,
                          db::fillTemporaryTable(databaseName, tabela, textoSql(recurso), textoSql(recursoServidor)),
                          colunaPeso, origem);
}

}  // namespace

void GravaPesagensExecucao(const QString& databaseName, bool quebraLinhaAbate)
{
    db::withShortStatements(databaseName, [&] {
        // Both branches fill the same table, so later statements read one name. The flag has to
        // agree with the quebraLinhaProducao value bound to Q_Relatorio; abreRelatorio takes both
        // from the same filter. Only the plain variant has a separate server statement.
        if (quebraLinhaAbate)
            gravaVerificando(databaseName, QStringLiteral("zemor_pesagens_execucao"),
                             QStringLiteral("pesagens_execucao_linha_abate.sql"), QStringLiteral("peso_liquido"),
                             QStringLiteral("pesagens da desossa"));
        else
            gravaVerificando(databaseName, QStringLiteral("zemor_pesagens_execucao"),
                             QStringLiteral("pesagens_execucao.sql"), QStringLiteral("pesagens_execucao_servidor.sql"),
                             QStringLiteral("peso_liquido"), QStringLiteral("pesagens da desossa"));
    });
}

void GravaProducaoExecucao(const QString& databaseName)
{
    // If one of the three checks throws, producaoGravada_ stays false in ConsultasRelatorio, and
    // the next output fetched writes all three tables again.
    db::withShortStatements(databaseName, [&] {
        gravaVerificando(databaseName, QStringLiteral("zemor_lotes_execucao"), QStringLiteral("lotes_execucao.sql"),
                         QStringLiteral("lotes_execucao_servidor.sql"), QStringLiteral("peso"),
                         QStringLiteral("lotes produzidos"));
        // The five-argument overload: the fourth argument is the weight column here, where the
        // lots call above passes its server statement.
        gravaVerificando(databaseName, QStringLiteral("zemor_sobras_execucao"), QStringLiteral("sobras_execucao.sql"),
                         QStringLiteral("peso"), QStringLiteral("sobras de produção lidas"));
        gravaVerificando(databaseName, QStringLiteral("zemor_estoque_execucao"),
                         QStringLiteral("estoque_execucao.sql"), QStringLiteral("quantidade"),
                         QStringLiteral("entradas de estoque"));
    });
}

}  // namespace zemor::desossa
