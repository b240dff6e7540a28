#include "zemor/desossa/queries/somas_execucao.h"

#include <QStringList>

#include <initializer_list>

#include "zemor/db/dialect.h"
#include "zemor/desossa/queries/consultas_relatorio.h"
#include "zemor/desossa/queries/pesos_execucao.h"

namespace zemor::desossa {

namespace {

// Every statement of the run sums from these tables: a weight that is no
// number is refused here, where the printed and the exported run both pass.
// The server learns only the columns the readers join and filter on.
void gravaVerificando(const QString& databaseName, const QString& tabela, const QString& recurso,
                      const QString& colunaPeso, const QString& origem, const QStringList& colunasDosPlanos)
{
    verificaPesosExecucao(databaseName,
                          db::fillTemporaryTable(databaseName, tabela, textoSql(recurso), colunasDosPlanos),
                          colunaPeso, origem);
}

QStringList colunas(std::initializer_list<const char*> nomes)
{
    QStringList lista;
    for (const char* nome : nomes) lista << QString::fromLatin1(nome);
    return lista;
}

}  // namespace

void GravaPesagensExecucao(const QString& databaseName, bool quebraLinhaAbate)
{
    db::withShortStatements(databaseName, [&] {
        gravaVerificando(databaseName, QStringLiteral("zemor_pesagens_execucao"),
                         quebraLinhaAbate ? QStringLiteral("pesagens_execucao_linha_abate.sql")
                                          : QStringLiteral("pesagens_execucao.sql"),
                         QStringLiteral("peso_liquido"), QStringLiteral("pesagens da desossa"),
                         colunas({"id_tabela_pcp", "id_parametro_lote", "sequencial_produto"}));
    });
}

void GravaProducaoExecucao(const QString& databaseName)
{
    const QStringList lotesELidas =
        colunas({"id_tabela_pcp", "id_parametro_lote", "sequencial_produto", "codigo_almoxarifado"});
    db::withShortStatements(databaseName, [&] {
        gravaVerificando(databaseName, QStringLiteral("zemor_lotes_execucao"), QStringLiteral("lotes_execucao.sql"),
                         QStringLiteral("peso"), QStringLiteral("lotes produzidos"), lotesELidas);
        db::withWrittenJoinOrder(databaseName, [&] {
            gravaVerificando(databaseName, QStringLiteral("zemor_sobras_execucao"),
                             QStringLiteral("sobras_execucao.sql"), QStringLiteral("peso"),
                             QStringLiteral("sobras de produção lidas"), lotesELidas);
        });
        gravaVerificando(databaseName, QStringLiteral("zemor_estoque_execucao"),
                         QStringLiteral("estoque_execucao.sql"), QStringLiteral("quantidade"),
                         QStringLiteral("entradas de estoque"),
                         colunas({"id_tabela_pcp", "id_familia", "operacao", "data_programacao",
                                  "sequencial_produto", "sequencial_material"}));
    });
}

}  // namespace zemor::desossa
