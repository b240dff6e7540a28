/*
 * Generates the small demo plant in a database and checks with SQL that its figures hang together:
 * links between tables, the variety of cases, mass balance per family and pieces per quarter. The
 * tests share one pattern: fill the fixture's connection in a single transaction, then read sums
 * back and compare them. A separate test checks the calendar of worked days without a database.
 * The last one compares plants from equal and different seeds through a short text computed from
 * their tables.
 */
#include <gtest/gtest.h>

#include <QDate>

#include <map>

#include "sql_helpers.h"
#include "zemor/host/demo_plant.h"
#include "zemor/host/schema.h"
#include "zemor/test/host_database_test.h"

namespace zemor::test {
namespace {

const QDate kEnd(2024, 5, 10);  // a Friday

// The seed is the one setting that varies between tests. The end date and the scale stay fixed, so
// the expected figures can be written into the tests.
host::PlantOptions smallPlant(std::uint64_t seed = 7)
{
    host::PlantOptions o;
    o.seed = seed;
    o.endDate = kEnd;
    o.scale = host::PlantScale::Small;
    o.rolePassword = QStringLiteral("demo");
    return o;
}

void generate(db::Connection& c, const host::PlantOptions& o)
{
    // The whole plant goes in as one transaction. If generatePlant throws, commit is not reached
    // and the test fails with the exception.
    c.begin();
    host::generatePlant(c, o);
    c.commit();
}

// Per family code: kg of the row's second column.
std::map<qlonglong, double> byFamily(db::Connection& c, const QString& sql)
{
    std::map<qlonglong, double> result;
    // Rows with the same family code are added up, so a query may return several per family. A
    // family without rows gets no entry, and at() then throws in the checks that use it.
    QSqlQuery q = run(c, sql);
    while (q.next()) result[q.value(0).toLongLong()] += q.value(1).toDouble();
    return result;
}

// Condenses the main tables into one text of counts and sums. In the first two queries the sum
// weighted by id also notices weights that change places: 10 and 20 kg on ids 1 and 2 give 50, but
// swapped they give 40, with the same total of 30.
QString fingerprint(db::Connection& c)
{
    QStringList parts;
    for (const char* sql : {
             "SELECT count(*), SUM(peso), SUM(id_pesagem_desossa * peso) FROM zemor_pec.pesagem_desossa",
             "SELECT count(*), SUM(peso), SUM(id_lote_entrada * peso) FROM zemor_pcp.lote_entrada",
             "SELECT count(*), SUM(quantidade), SUM(cancelado) FROM zemor_mat.conta_corrente_estoque, (SELECT "
             "SUM(cancelado) AS cancelado FROM zemor_pcp.lote_entrada) x",
             "SELECT count(*), SUM(id_ordem_producao), SUM(COALESCE(id_recepcao_produto, 0)) FROM "
             "zemor_pcp.ordem_producao",
         }) {
        QSqlQuery q = run(c, QString::fromLatin1(sql));
        q.next();
        // Three fixed decimals keep tiny rounding differences in a sum from making equal plants
        // look different.
        parts << q.value(0).toString() << QString::number(q.value(1).toDouble(), 'f', 3)
              << QString::number(q.value(2).toDouble(), 'f', 3);
    }
    return parts.join(QLatin1Char('|'));
}

TEST(DemoPlantDays, EndDateIsAlwaysWorkedAndSundaysOtherwiseAreOff)
{
    const QDate sunday(2024, 5, 12);
    const QList<QDate> small = host::plantWorkingDays(sunday, host::PlantScale::Small);
    // Six days back from Sunday 12 May, that day included, reach Tuesday 7 May. The Sunday counts
    // because it is the end date.
    ASSERT_EQ(small.size(), 6);
    EXPECT_EQ(small.last(), sunday);
    EXPECT_EQ(small.first(), QDate(2024, 5, 7));
    const QList<QDate> large = host::plantWorkingDays(kEnd, host::PlantScale::Large);
    // This period ends on a Friday, so the exception for the end date does not apply and no Sunday
    // may appear at all.
    ASSERT_EQ(large.size(), 22);
    for (const QDate& d : large) EXPECT_NE(d.dayOfWeek(), Qt::Sunday) << d.toString().toStdString();
}

// Runs every TEST_P below with the backend as parameter, on the connection that the base fixture
// provides.
class DemoPlantTest : public HostDatabaseTest {};

TEST_P(DemoPlantTest, SmallPlantLooksLikeADeboningRoom)
{
    generate(connection(), smallPlant());
    const QList<QDate> days = host::plantWorkingDays(kEnd, host::PlantScale::Small);

    // Every weighing belongs to a working order of a production order of the period.
    EXPECT_EQ(
        scalar(connection(),
               QStringLiteral("SELECT count(*) FROM zemor_pec.pesagem_desossa p "
                              "LEFT JOIN zemor_pcp.ordem_producao o ON o.id_ordem_producao = p.id_ordem_producao "
                              "LEFT JOIN zemor_pcp.tabela_pcp op ON op.id_tabela_pcp = o.id_tabela_pcp "
                              "WHERE op.id_tabela_pcp IS NULL OR op.data_programacao < ? OR op.data_programacao > ?"),
               {QStringLiteral("%1 00:00:00").arg(days.first().toString(Qt::ISODate)),
                QStringLiteral("%1 00:00:00").arg(kEnd.toString(Qt::ISODate))})
            .toLongLong(),
        0);
    EXPECT_GT(scalar(connection(), QStringLiteral("SELECT count(*) FROM zemor_pec.pesagem_desossa")).toLongLong(),
              10000);

    // Every kind of order, lot and measurement the report reads is there.
    for (const char* present : {
             "SELECT count(*) FROM zemor_pcp.tabela_pcp WHERE operacao = 'R'",
             "SELECT count(*) FROM zemor_pcp.tabela_pcp WHERE operacao = 'C'",
             "SELECT count(*) FROM zemor_pcp.tabela_pcp WHERE id_tabela_pcp_mae IS NULL",
             "SELECT count(*) FROM zemor_pec.entrada_desossa_retorno",
             "SELECT count(*) FROM zemor_pcp.lote_entrada WHERE cancelado = 1 AND data_cancelamento < '2024-05-31 "
             "00:00:00' AND data_cancelamento > data_producao",
             "SELECT count(*) FROM zemor_pcp.movimento_condenacao",
             "SELECT count(*) FROM zemor_pcp.pesagem_produto",
             "SELECT count(*) FROM zemor_pcp.tabela_pcp_rendimento",
             "SELECT count(*) FROM zemor_pcp.lote_entrada le JOIN zemor_ven.ordem_venda ov ON ov.id_ordem_venda = "
             "le.id_ordem_venda "
             "WHERE ov.numero_referencia_frigorifico IS NOT NULL",
             "SELECT count(*) FROM zemor_pec.pesagem_desossa WHERE id_registro_abate IS NULL AND id_lote_entrada IS "
             "NULL",
             "SELECT count(*) FROM zemor_mat.conta_corrente_estoque WHERE codigo_tipo_movimentacao = 77",
             "SELECT count(*) FROM zemor_fis.inconsistencia_pendente",
         })
        EXPECT_GT(scalar(connection(), QString::fromLatin1(present)).toLongLong(), 0) << present;
    // A group without a kind counts as 'P', because of the COALESCE. The other three kinds must be
    // stored explicitly.
    for (const char* kind : {"P", "M", "R", "D"})
        EXPECT_GT(
            scalar(connection(),
                   QStringLiteral("SELECT count(*) FROM zemor_pcp.grupo WHERE COALESCE(apuracao_rendimento, 'P') = ?"),
                   {QString::fromLatin1(kind)})
                .toLongLong(),
            0)
            << kind;
    EXPECT_EQ(scalar(connection(),
                     QStringLiteral("SELECT count(*) FROM zemor_pcp.parametros WHERE relaciona_recepcao_com_op = 1"))
                  .toLongLong(),
              1);
    EXPECT_EQ(scalar(connection(),
                     QStringLiteral("SELECT count(DISTINCT metodo_rendimento_ponderado) FROM zemor_pcp.parametros"))
                  .toLongLong(),
              2);
    // count(*) takes in every row and the distinct count leaves out repeats and nulls, so a
    // difference of 0 also means that every group has a code.
    EXPECT_EQ(
        scalar(connection(), QStringLiteral("SELECT count(*) - count(DISTINCT codigo_grupo) FROM zemor_pcp.grupo"))
            .toLongLong(),
        0)
        << "group codes are unique across families";

    // Leftovers: made on a day, weighed back on the next working day.
    EXPECT_GT(
        scalar(connection(),
               QStringLiteral(
                   "SELECT count(*) FROM zemor_pec.pesagem_desossa p "
                   "JOIN zemor_pcp.lote_entrada le ON le.id_lote_entrada = p.id_lote_entrada "
                   "JOIN zemor_pcp.parametro_lote l ON l.id_parametro_lote = le.id_parametro_lote "
                   "WHERE l.sobra_producao = 1 AND le.data_producao < p.data_pesagem AND le.id_tabela_pcp IS NOT NULL"))
            .toLongLong(),
        0);
}

TEST_P(DemoPlantTest, CutsAndByProductsAddUpToTheRawMaterialWithinTheLossBand)
{
    generate(connection(), smallPlant());
    // Raw material put in, less what was returned. Lots marked as leftovers are left out, because
    // their meat was already counted as raw weight when it first came in.
    const auto in = byFamily(
        connection(),
        QStringLiteral(
            "SELECT f.codigo_familia, SUM(p.peso - COALESCE(r.peso_retorno, 0)) FROM zemor_pec.pesagem_desossa p "
            "JOIN zemor_pcp.ordem_producao o ON o.id_ordem_producao = p.id_ordem_producao "
            "JOIN zemor_pcp.tabela_pcp op ON op.id_tabela_pcp = o.id_tabela_pcp "
            "JOIN zemor_pcp.familia f ON f.id_familia = op.id_familia "
            "LEFT JOIN zemor_pcp.lote_entrada le ON le.id_lote_entrada = p.id_lote_entrada "
            "LEFT JOIN zemor_pcp.parametro_lote l ON l.id_parametro_lote = le.id_parametro_lote "
            "LEFT JOIN zemor_pec.entrada_desossa_retorno r ON r.id_lote_entrada_lido = p.id_lote_entrada "
            "WHERE COALESCE(l.sobra_producao, 0) = 0 GROUP BY f.codigo_familia"));
    // Boxed meat: valid lots (leftovers made included) less leftovers weighed back.
    auto meat = byFamily(connection(),
                         QStringLiteral("SELECT f.codigo_familia, SUM(le.peso) FROM zemor_pcp.lote_entrada le "
                                        "JOIN zemor_pcp.parametro_lote l ON l.id_parametro_lote = le.id_parametro_lote "
                                        "JOIN zemor_pcp.tabela_pcp op ON op.id_tabela_pcp = le.id_tabela_pcp "
                                        "JOIN zemor_pcp.familia f ON f.id_familia = op.id_familia "
                                        "WHERE l.rendimento = 1 AND (le.cancelado = 0 OR "
                                        "zemor_trunc_dia(le.data_cancelamento) > zemor_trunc_dia(le.data_producao)) "
                                        "GROUP BY f.codigo_familia"));
    // A leftover is boxed when it is made and its meat is boxed again after it has been weighed
    // back. Taking off the weight weighed back counts it once: with 500 kg of boxes in all, 40 kg
    // of them leftovers used again, 460 kg remain.
    for (const auto& [family, kg] :
         byFamily(connection(),
                  QStringLiteral("SELECT f.codigo_familia, SUM(p.peso) FROM zemor_pec.pesagem_desossa p "
                                 "JOIN zemor_pcp.lote_entrada le ON le.id_lote_entrada = p.id_lote_entrada "
                                 "JOIN zemor_pcp.parametro_lote l ON l.id_parametro_lote = le.id_parametro_lote "
                                 "JOIN zemor_pcp.ordem_producao o ON o.id_ordem_producao = p.id_ordem_producao "
                                 "JOIN zemor_pcp.tabela_pcp op ON op.id_tabela_pcp = o.id_tabela_pcp "
                                 "JOIN zemor_pcp.familia f ON f.id_familia = op.id_familia "
                                 "WHERE l.sobra_producao = 1 GROUP BY f.codigo_familia")))
        meat[family] -= kg;
    // By-products by kind of group: bone measured by stock ('M'), tallow and
    // trim for rendering ('R', 'D'); the bone for meal is booked without an order.
    const QString stockOf = QStringLiteral(
        "SELECT g.id_familia, SUM(cc.quantidade) FROM zemor_mat.conta_corrente_estoque cc "
        "JOIN zemor_ven.produto pr ON pr.codigo_material = cc.codigo_material "
        "JOIN zemor_pcp.grupo g ON g.id_grupo = pr.id_grupo WHERE g.apuracao_rendimento IN (%1) GROUP BY g.id_familia");
    const auto bone = byFamily(connection(), stockOf.arg(QStringLiteral("'M'")));
    const auto rendering = byFamily(connection(), stockOf.arg(QStringLiteral("'R', 'D'")));
    // Goods weighed in bulk have their own table instead of lots, and they are added to the boxed
    // meat as saleable weight.
    const auto bulk = byFamily(
        connection(), QStringLiteral("SELECT g.id_familia, SUM(p.peso) FROM zemor_pcp.pesagem_produto p "
                                     "JOIN zemor_ven.produto pr ON pr.sequencial_produto = p.sequencial_produto "
                                     "JOIN zemor_pcp.grupo g ON g.id_grupo = pr.id_grupo GROUP BY g.id_familia"));

    // Checked first, since an empty result would let the loop below pass without comparing
    // anything.
    ASSERT_EQ(in.size(), 3u);
    for (const auto& [family, rawKg] : in) {
        SCOPED_TRACE(family);
        const double saleable = (meat.at(family) + bulk.at(family)) / rawKg;
        const double bones = bone.at(family) / rawKg;
        const double fat = rendering.at(family) / rawKg;
        // The loss is what the other shares leave over. From 1000 kg with 740 kg saleable, 190 kg
        // of bone and 55 kg for rendering, 15 kg are missing, a loss of 0.015 and inside the band.
        const double loss = 1 - saleable - bones - fat;
        EXPECT_GE(saleable, 0.70);
        EXPECT_LE(saleable, 0.78);
        EXPECT_GE(bones, 0.18);
        EXPECT_LE(bones, 0.20);
        EXPECT_GE(fat, 0.02);
        EXPECT_LE(fat, 0.09);
        // The upper limits of the other three shares add up to more than 1, so this narrow band is
        // what ties them together. It also fails when the balance comes out negative.
        EXPECT_GE(loss, 0.01);
        EXPECT_LE(loss, 0.02);
    }
    // By-products leave in bins of a few hundred kg, not one entry per day.
    EXPECT_LE(
        scalar(connection(), QStringLiteral("SELECT MAX(quantidade) FROM zemor_mat.conta_corrente_estoque")).toDouble(),
        500.0);
}

TEST_P(DemoPlantTest, EachQuarterGivesOneCutOfEachKind)
{
    generate(connection(), smallPlant());
    // Quarters weighed into the production orders, by raw product.
    const QString quarters = QStringLiteral(
        "SELECT count(*) FROM zemor_pec.pesagem_desossa p JOIN zemor_ven.produto pr "
        "ON pr.sequencial_produto = p.sequencial_produto WHERE pr.codigo_produto = ? AND p.id_lote_entrada IS NULL");
    // Pieces boxed by production orders (not reprocessing), leftovers left out.
    const QString pieces =
        QStringLiteral("SELECT SUM(le.quantidade) FROM zemor_pcp.lote_entrada le "
                       "JOIN zemor_pcp.parametro_lote l ON l.id_parametro_lote = le.id_parametro_lote "
                       "JOIN zemor_pcp.tabela_pcp op ON op.id_tabela_pcp = le.id_tabela_pcp "
                       "JOIN zemor_ven.produto pr ON pr.sequencial_produto = le.sequencial_produto "
                       "WHERE pr.codigo_produto = ? AND l.sobra_producao = 0 AND op.operacao = 'P' "
                       "AND (le.cancelado = 0 OR le.data_cancelamento > le.data_producao)");
    // Ties a cut to the raw product it comes from, with the number of pieces expected from one
    // quarter. A value of 0.5 means one piece from every two quarters.
    struct Cut {
        int codigo, quarter;
        double perQuarter;
    };
    for (const Cut& cut : {Cut{12001, 1002, 1}, Cut{12003, 1002, 1}, Cut{12005, 1002, 1}, Cut{12002, 1002, 1},
                           Cut{11011, 1001, 0.5}, Cut{13002, 1003, 1}}) {
        SCOPED_TRACE(cut.codigo);
        // Both counts are turned into doubles so that the division keeps its fraction: 500 pieces
        // from 1000 quarters give 0.5. The tolerance is a tenth of the expected value, so for that
        // cut 0.45 to 0.55 passes.
        const double perQuarter = scalar(connection(), pieces, {cut.codigo}).toDouble() /
                                  scalar(connection(), quarters, {cut.quarter}).toDouble();
        // Trim, rework and rounding per box move it a little.
        EXPECT_NEAR(perQuarter, cut.perQuarter, 0.1 * cut.perQuarter);
    }
}

TEST_P(DemoPlantTest, SameSeedGivesTheSamePlantAndAnotherSeedAnother)
{
    generate(connection(), smallPlant(7));
    // Two more databases on the same backend as the fixture's own, so that differences between
    // backends cannot enter the comparison.
    FreshDatabase second(backend());
    FreshDatabase third(backend());
    for (FreshDatabase* fresh : {&second, &third}) {
        // This connection ends with each pass of the loop. The comparison below opens new ones and
        // so reads what was committed.
        db::Connection c(fresh->url());
        host::createHostSchema(c);
        // The second database gets the fixture's seed 7 and the third gets 8.
        generate(c, smallPlant(fresh == &second ? 7 : 8));
    }
    db::Connection same(second.url());
    db::Connection other(third.url());
    const QString expected = fingerprint(connection());
    EXPECT_EQ(fingerprint(same), expected);
    // Guards against a generator that ignores its seed, which would satisfy the check for equality
    // just as well.
    EXPECT_NE(fingerprint(other), expected);
}

// A TEST_P has no runs of its own until it is instantiated with parameters, which this macro does
// for the whole suite.
ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(DemoPlantTest);

}  // namespace
}  // namespace zemor::test
