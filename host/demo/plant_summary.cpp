/*
 * Builds a plain-text summary of a plant's database: counts of companies, lines, orders, weighings
 * and boxes, then input, output, yield and loss for each family. Six SQL sums, each grouped by
 * family code, are added to or subtracted from two maps, one of kilograms in and one of kilograms
 * out, which plantSummary then joins by code to print the table. Leftovers need care, since they
 * are output when made and must not become raw material when weighed in again. Nothing is written
 * to the database, and a query that fails ends the summary with a DbError.
 */
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

#include <map>

#include "zemor/db/connection.h"
#include "zemor/db/error.h"
#include "zemor/host/demo_plant.h"

namespace zemor::host {

namespace {

// Runs one statement and hands back the live query, still before its first row, so the caller must
// call next() before reading. Failure is thrown with the driver's text, which lets callers leave
// the result unchecked.
QSqlQuery select(db::Connection& c, const QString& sql)
{
    QSqlQuery q(c.qt());
    // Has to come before exec(), as it governs how the result is fetched. Rows can then be read
    // only once and in order, which is how they are read here.
    q.setForwardOnly(true);
    if (!q.exec(sql)) throw db::DbError(q.lastError().text());
    return q;
}

// Reads the first column of the first row; a result with no rows counts as 0.
qlonglong count(db::Connection& c, const QString& sql)
{
    QSqlQuery q = select(c, sql);
    return q.next() ? q.value(0).toLongLong() : 0;
}

// Family code -> kg, from rows (codigo_familia, kg).
void addByFamily(db::Connection& c, const QString& sql, std::map<qlonglong, double>& into, double sign = 1)
{
    // Adds to what is already there, so several sources can share one map, and a sign of -1 takes
    // a source away. A family with rows gets an entry even if its sum is 0, and plantSummary
    // prints a family on the strength of that entry.
    QSqlQuery q = select(c, sql);
    while (q.next()) into[q.value(0).toLongLong()] += sign * q.value(1).toDouble();
}

// The outer joins keep weighings that read no lot: they have no sobra_producao, and COALESCE makes
// them raw material. Inner joins would drop them. Weighings of leftover lots are excluded here and
// handled by kLeftoversConsumed.
const char kRawIn[] = R"(
SELECT f.codigo_familia, SUM(p.peso)
  FROM zemor_pec.pesagem_desossa p
  JOIN zemor_pcp.ordem_producao o ON o.id_ordem_producao = p.id_ordem_producao
  JOIN zemor_pcp.tabela_pcp op ON op.id_tabela_pcp = o.id_tabela_pcp
  JOIN zemor_pcp.familia f ON f.id_familia = op.id_familia
  LEFT JOIN zemor_pcp.lote_entrada le ON le.id_lote_entrada = p.id_lote_entrada
  LEFT JOIN zemor_pcp.parametro_lote l ON l.id_parametro_lote = le.id_parametro_lote
 WHERE COALESCE(l.sobra_producao, 0) = 0
 GROUP BY f.codigo_familia)";

// A return is credited to the family of the order that weighed the lot, found through the lot both
// rows share, so it reduces the same family's input that kRawIn raised.
const char kReturns[] = R"(
SELECT f.codigo_familia, SUM(r.peso_retorno)
  FROM zemor_pec.entrada_desossa_retorno r
  JOIN zemor_pec.pesagem_desossa p ON p.id_lote_entrada = r.id_lote_entrada_lido
  JOIN zemor_pcp.ordem_producao o ON o.id_ordem_producao = p.id_ordem_producao
  JOIN zemor_pcp.tabela_pcp op ON op.id_tabela_pcp = o.id_tabela_pcp
  JOIN zemor_pcp.familia f ON f.id_familia = op.id_familia
 GROUP BY f.codigo_familia)";

// Valid produced lots, leftovers of the period included.
const char kLotsOut[] = R"(
SELECT f.codigo_familia, SUM(le.peso)
  FROM zemor_pcp.lote_entrada le
  JOIN zemor_pcp.parametro_lote l ON l.id_parametro_lote = le.id_parametro_lote
  JOIN zemor_pcp.tabela_pcp op ON op.id_tabela_pcp = le.id_tabela_pcp
  JOIN zemor_pcp.familia f ON f.id_familia = op.id_familia
 WHERE l.rendimento = 1
   AND (le.cancelado = 0 OR zemor_trunc_dia(le.data_cancelamento) > zemor_trunc_dia(le.data_producao))
 GROUP BY f.codigo_familia)";

// The complement of kRawIn: just the weighings whose lot is a leftover. The family is that of the
// order that weighed the leftover in, not of the order that made it.
const char kLeftoversConsumed[] = R"(
SELECT f.codigo_familia, SUM(p.peso)
  FROM zemor_pec.pesagem_desossa p
  JOIN zemor_pcp.lote_entrada le ON le.id_lote_entrada = p.id_lote_entrada
  JOIN zemor_pcp.parametro_lote l ON l.id_parametro_lote = le.id_parametro_lote
  JOIN zemor_pcp.ordem_producao o ON o.id_ordem_producao = p.id_ordem_producao
  JOIN zemor_pcp.tabela_pcp op ON op.id_tabela_pcp = o.id_tabela_pcp
  JOIN zemor_pcp.familia f ON f.id_familia = op.id_familia
 WHERE l.sobra_producao = 1
 GROUP BY f.codigo_familia)";

// Every by-product entry, booked to an order or not, by its product's family.
const char kStockOut[] = R"(
SELECT f.codigo_familia, SUM(cc.quantidade)
  FROM zemor_mat.conta_corrente_estoque cc
  JOIN zemor_ven.produto pr ON pr.codigo_material = cc.codigo_material
  JOIN zemor_pcp.grupo g ON g.id_grupo = pr.id_grupo
  JOIN zemor_pcp.familia f ON f.id_familia = g.id_familia
 WHERE cc.operacao = 'E'
 GROUP BY f.codigo_familia)";

// Trim weighed in bulk, outside the orders.
const char kBulkOut[] = R"(
SELECT f.codigo_familia, SUM(p.peso)
  FROM zemor_pcp.pesagem_produto p
  JOIN zemor_ven.produto pr ON pr.sequencial_produto = p.sequencial_produto
  JOIN zemor_pcp.grupo g ON g.id_grupo = pr.id_grupo
  JOIN zemor_pcp.familia f ON f.id_familia = g.id_familia
 GROUP BY f.codigo_familia)";

}  // namespace

// The connection must know zemor_trunc_dia, which kLotsOut calls.
QString plantSummary(db::Connection& c)
{
    // A leftover weighed in lowers output instead of raising input. For example, 80 kg of raw
    // material and a 60 kg leftover weighed into an order add 80 to in and take 60 from out, so
    // out can be negative for a family that recorded little.
    std::map<qlonglong, double> in, out;
    addByFamily(c, QString::fromLatin1(kRawIn), in);
    addByFamily(c, QString::fromLatin1(kReturns), in, -1);
    addByFamily(c, QString::fromLatin1(kLotsOut), out);
    addByFamily(c, QString::fromLatin1(kLeftoversConsumed), out, -1);
    addByFamily(c, QString::fromLatin1(kStockOut), out);
    addByFamily(c, QString::fromLatin1(kBulkOut), out);

    QString text;
    QTextStream s(&text);
    s << "Empresas: " << count(c, QStringLiteral("SELECT count(*) FROM zemor_fis.empresa"))
      << "  Linhas de produção: " << count(c, QStringLiteral("SELECT count(*) FROM zemor_pcp.linha_producao"))
      << " (desossa: "
      << count(c, QStringLiteral("SELECT count(*) FROM zemor_pcp.linha_producao WHERE tipo_processo = 'D'"))
      << ")  Famílias: " << count(c, QStringLiteral("SELECT count(*) FROM zemor_pcp.familia")) << "\n";
    // Boxes are lots whose parameter counts for yield and is not a leftover. Unlike kLotsOut, this
    // count has no condition on cancellation.
    s << "Ordens de produção: " << count(c, QStringLiteral("SELECT count(*) FROM zemor_pcp.tabela_pcp"))
      << "  Pesagens de desossa: " << count(c, QStringLiteral("SELECT count(*) FROM zemor_pec.pesagem_desossa"))
      << "  Caixas: "
      << count(c, QStringLiteral(
                      "SELECT count(*) FROM zemor_pcp.lote_entrada le JOIN zemor_pcp.parametro_lote l "
                      "ON l.id_parametro_lote = le.id_parametro_lote WHERE l.rendimento = 1 AND l.sobra_producao = 0"))
      << "\n";
    // Negative widths align left and positive ones right. The widths must match those of the
    // family rows below, or the columns no longer line up.
    s << QStringLiteral("%1 %2 %3 %4 %5\n")
             .arg(QStringLiteral("Família"), -24)
             .arg(QStringLiteral("Entrada kg"), 16)
             .arg(QStringLiteral("Saída kg"), 16)
             .arg(QStringLiteral("Rend. %"), 8)
             .arg(QStringLiteral("Quebra %"), 9);
    QSqlQuery families =
        select(c, QStringLiteral("SELECT codigo_familia, descricao FROM zemor_pcp.familia ORDER BY codigo_familia"));
    while (families.next()) {
        const qlonglong code = families.value(0).toLongLong();
        // Tested with count() before operator[] is used, since operator[] would insert the missing
        // code. A family present in just one map is still printed, with 0 on the other side.
        if (!in.count(code) && !out.count(code)) continue;
        const double kgIn = in[code], kgOut = out[code];
        // With 700 kg in and 686 kg out the yield is 98.00 and the loss 2.00. Without input both
        // are shown as 0 rather than dividing by zero or reporting a loss of 100 %.
        const double rendimento = kgIn > 0 ? kgOut * 100 / kgIn : 0.0;
        s << QStringLiteral("%1 %2 %3 %4 %5\n")
                 .arg(QStringLiteral("%1 %2").arg(code).arg(families.value(1).toString()), -24)
                 .arg(kgIn, 16, 'f', 3)
                 .arg(kgOut, 16, 'f', 3)
                 .arg(rendimento, 8, 'f', 2)
                 .arg(kgIn > 0 ? 100 - rendimento : 0.0, 9, 'f', 2);
    }
    return text;
}

}  // namespace zemor::host
