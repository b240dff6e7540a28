/*
 * Builds demo plant rows for one day, company and production line across six tables: production
 * tables, production orders, entry lots, weighings, condemnations and yield standards. The
 * constructor reads the next free id of each table once, and the methods then number rows from
 * in-memory counters, so a new row's id can be used in later rows without asking the database.
 * Each method hands its rows to a per-table writer, and flush() must be called at the end to flush
 * all six writers. No other writer may insert into these tables meanwhile, or the counters would
 * collide with its ids.
 */
#include "plant_outlier_rows.h"

#include <QSqlQuery>

#include <stdexcept>

#include "plant_catalog.h"

namespace zemor::host::demo {

namespace {

// COALESCE turns the NULL that MAX gives on an empty table into 0, so numbering starts at 1; a
// highest id of 41 gives 42. Table and column names cannot be bound as parameters, so they are
// spliced into the text and must stay fixed literals.
qlonglong proximo(db::Connection& c, const char* tabela, const char* coluna)
{
    QSqlQuery q(c.qt());
    if (!q.exec(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(QLatin1String(coluna), QLatin1String(tabela))) ||
        !q.next())
        throw std::runtime_error("demo plant: cannot read the next id of " + std::string(tabela));
    return q.value(0).toLongLong();
}

// Typed null variants, bound as SQL NULL while still telling the driver the column's type.
const QVariant semInteiro{QMetaType::fromType<int>()};
const QVariant semTexto{QMetaType::fromType<QString>()};

}  // namespace

// The column lists fix the order of values in every add() call below: changing one means changing
// the other in step.
PlantOutlierRows::PlantOutlierRows(db::Connection& c, const QDate& dia, int empresa, int linha)
    : c_(c),
      dia_(dia),
      empresa_(empresa),
      linha_(linha),
      op_(proximo(c, "zemor_pcp.tabela_pcp", "id_tabela_pcp")),
      ordem_(proximo(c, "zemor_pcp.ordem_producao", "id_ordem_producao")),
      pesagem_(proximo(c, "zemor_pec.pesagem_desossa", "id_pesagem_desossa")),
      lote_(proximo(c, "zemor_pcp.lote_entrada", "id_lote_entrada")),
      condenacao_(proximo(c, "zemor_pcp.movimento_condenacao", "id_movimento_condenacao")),
      rendimento_(proximo(c, "zemor_pcp.tabela_pcp_rendimento", "id_tabela_pcp_rendimento")),
      ops_(c, QStringLiteral("zemor_pcp.tabela_pcp"),
           {"id_tabela_pcp", "descricao", "id_familia", "id_linha_producao", "id_tabela_pcp_mae", "data_programacao",
            "origem", "operacao", "situacao"}),
      ordens_(c, QStringLiteral("zemor_pcp.ordem_producao"),
              {"id_ordem_producao", "id_tabela_pcp", "id_procedencia", "id_recepcao_produto"}),
      pesagens_(c, QStringLiteral("zemor_pec.pesagem_desossa"),
                {"id_pesagem_desossa", "id_ordem_producao", "sequencial_produto", "id_parametro_lote",
                 "id_lote_entrada", "id_registro_abate", "id_qualidade_carcaca", "data_pesagem", "peso"}),
      lotes_(c, QStringLiteral("zemor_pcp.lote_entrada"),
             {"id_lote_entrada", "id_parametro_lote", "id_tabela_pcp", "sequencial_produto", "codigo_almoxarifado",
              "id_ordem_venda", "data_producao", "quantidade", "peso", "cancelado", "data_cancelamento"}),
      condenacoes_(c, QStringLiteral("zemor_pcp.movimento_condenacao"),
                   {"id_movimento_condenacao", "id_tabela_pcp", "sequencial_produto", "data_movimento", "quantidade",
                    "peso", "motivo"}),
      rendimentos_(c, QStringLiteral("zemor_pcp.tabela_pcp_rendimento"),
                   {"id_tabela_pcp_rendimento", "id_tabela_pcp", "id_grupo", "rendimento_padrao",
                    "peso_materia_prima", "peso", "sequencial_conta_corrente"})
{
}

// Pads the hour to two digits, so 9 ends in "09:00:00" and 0 gives midnight.
QString PlantOutlierRows::hora(int h) const
{
    return dia_.toString(Qt::ISODate) + QStringLiteral(" %1:00:00").arg(h, 2, 10, QLatin1Char('0'));
}

// Queries the database, so it finds only orders already written there. The date must equal
// midnight exactly, the same value ordem() stores.
qlonglong PlantOutlierRows::ordemDoDia(int familia) const
{
    QSqlQuery q(c_.qt());
    q.prepare(QStringLiteral("SELECT MAX(id_tabela_pcp) FROM zemor_pcp.tabela_pcp WHERE id_familia = ? AND "
                             "id_linha_producao = ? AND operacao = 'P' AND data_programacao = ?"));
    q.addBindValue(familia);
    q.addBindValue(linha_);
    q.addBindValue(hora(0));
    // MAX without matches still returns one row, holding NULL, so next() alone would not reveal a
    // missing order.
    if (!q.exec() || !q.next() || q.value(0).isNull())
        throw std::runtime_error("demo plant: the last day's production order is missing");
    return q.value(0).toLongLong();
}

PlantOutlierRows::Ordem PlantOutlierRows::ordem(int familia, char operacao, const char* descricao, bool fechada)
{
    ops_.add({op_, QString::fromUtf8(descricao), familia, linha_, semInteiro, hora(0), "P",
              QString(QLatin1Char(operacao)), fechada ? "F" : "A"});
    ordens_.add({ordem_, op_, 1, semInteiro});
    // Post-increment returns the ids just used in both rows and moves the counters on for the next
    // call.
    return {op_++, ordem_++};
}

void PlantOutlierRows::pesa(qlonglong ordemProducao, int produto, int parametro, const QVariant& loteLido, double kg)
{
    pesagens_.add({pesagem_++, ordemProducao, productSeq(produto), parametro, loteLido, semInteiro, semInteiro, hora(9),
                   kg});
}

// A null tabela leaves the lot tied to no production table, as pesaRecebido() does. The returned
// id lets a weighing refer to this lot.
qlonglong PlantOutlierRows::produz(const QVariant& tabela, int parametro, int produto, int pecas, double kg,
                                   const QString& quando)
{
    lotes_.add({lote_, parametro, tabela, productSeq(produto), finishedWarehouse(empresa_), semInteiro, quando, pecas,
                kg, 0, semTexto});
    return lote_++;
}

void PlantOutlierRows::pesaRecebido(qlonglong ordemProducao, int produto, double kg)
{
    const int recebida = lotParamId(empresa_, 50);
    // The lot is dated ten days before the demo day and carries the same weight as the weighing
    // that reads it.
    const qlonglong lote =
        produz(semInteiro, recebida, produto, 1, kg, dia_.addDays(-10).toString(Qt::ISODate) + QStringLiteral(" 09:00:00"));
    pesa(ordemProducao, produto, recebida, lote, kg);
}

void PlantOutlierRows::condena(qlonglong tabela, int produto, int pecas, double kg, const char* motivo)
{
    condenacoes_.add({condenacao_++, tabela, productSeq(produto), hora(12), pecas, kg, QString::fromUtf8(motivo)});
}

void PlantOutlierRows::registraPadrao(qlonglong tabela, int grupo10, double padrao, double kgMateriaPrima)
{
    rendimentos_.add({rendimento_++, tabela, groupId(grupo10), padrao, kgMateriaPrima, semTexto, semInteiro});
}

void PlantOutlierRows::flush()
{
    // Parents go before the rows that refer to them: orders need their production table, and
    // weighings need both their order and the lot they read.
    ops_.flush();
    ordens_.flush();
    lotes_.flush();
    pesagens_.flush();
    condenacoes_.flush();
    rendimentos_.flush();
}

}  // namespace zemor::host::demo
