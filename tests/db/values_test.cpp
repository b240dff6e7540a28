/*
 * Checks that values keep their types on the way into a database and back, the same on both
 * backends. SetUp stores one row of known values and one of nulls in zemor.tipos. The tests then
 * read the columns back, compare them with bound parameters through count(), and read computed
 * columns and the server's clock. Dates come back as a QDateTime at midnight.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

#include "zemor/db/error.h"
#include "zemor/db/query.h"
#include "zemor/test/database_test.h"

using namespace zemor::db;

namespace {

// Late evening: in a zone west of UTC the UTC form falls on the next day, so a
// zone mistake moves the value to another date.
const QDate day(2024, 3, 15);
// Built without a zone, so it is local time.
const QDateTime evening(day, QTime(23, 30, 0));

class TypedValues : public zemor::test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure()) return;
        attachDatabase().connection().exec(QStringLiteral(
            "create table zemor.tipos (i integer, n numeric(12,3), t varchar(40), d date, dt timestamp)"));
        Query insert;
        insert.setSql(QStringLiteral("insert into zemor.tipos (i, n, t, d, dt) values (:i, :n, :t, :d, :dt)"));
        insert.bindInt(QStringLiteral("i"), 42);
        insert.bindNumber(QStringLiteral("n"), 1234.5);
        insert.bindText(QStringLiteral("t"), QStringLiteral("Ação"));
        insert.bindDate(QStringLiteral("d"), day);
        insert.bindDateTime(QStringLiteral("dt"), evening);
        insert.execute();
        // The same statement runs twice. Each name gets a null in place of its value, so the
        // second execute adds the all-null row.
        for (const char* name : {"i", "n", "t", "d", "dt"}) insert.bindNull(QString::fromLatin1(name));
        insert.execute();
    }

    // Counts the rows that meet a condition. The bind callback runs after the text is set and
    // before the open, because names can be bound only once the statement has them; a condition
    // without parameters passes an empty callback.
    qlonglong count(const QString& where, const std::function<void(Query&)>& bind)
    {
        Query query;
        query.setSql(QStringLiteral("select count(*) n from zemor.tipos where ") + where);
        bind(query);
        query.open();
        return query.value(QStringLiteral("n")).toLongLong();
    }
};

TEST_P(TypedValues, ReadBackWithTheirTypes)
{
    Query query;
    // Nulls are placed last explicitly, since the two engines order them differently by default.
    // The filled row is therefore first and the null row second.
    query.setSql(QStringLiteral("select i, n, t, d, dt from zemor.tipos order by i nulls last"));
    query.open();
    ASSERT_EQ(query.rowCount(), 2);

    // The type is checked apart from the value, because toLongLong() would also convert a text or
    // a double.
    EXPECT_EQ(query.value(QStringLiteral("i")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(query.value(QStringLiteral("i")).toLongLong(), 42);
    EXPECT_EQ(query.value(QStringLiteral("n")).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(query.value(QStringLiteral("n")).toDouble(), 1234.5);
    EXPECT_EQ(query.value(QStringLiteral("t")).toString(), QStringLiteral("Ação"));
    EXPECT_EQ(query.value(QStringLiteral("d")), QVariant(QDateTime(day, QTime(0, 0))));
    EXPECT_EQ(query.value(QStringLiteral("dt")), QVariant(evening));
    EXPECT_EQ(query.fieldInfo(QStringLiteral("i")).type, FieldType::Integer);
    EXPECT_EQ(query.fieldInfo(QStringLiteral("n")).type, FieldType::Number);
    EXPECT_EQ(query.fieldInfo(QStringLiteral("t")).type, FieldType::Text);
    EXPECT_EQ(query.fieldInfo(QStringLiteral("d")).type, FieldType::Date);
    EXPECT_EQ(query.fieldInfo(QStringLiteral("dt")).type, FieldType::DateTime);

    // Moves on to the row of nulls.
    query.next();
    for (const char* name : {"i", "n", "t", "d", "dt"}) EXPECT_TRUE(query.isNull(QString::fromLatin1(name))) << name;
}

TEST_P(TypedValues, BoundValuesCompareAsTheirTypes)
{
    const auto date = [](const char* name, const QDate& value) {
        // Captures by copy: the returned function runs inside count(), after this call and its
        // parameters are gone.
        return [=](Query& q) { q.bindDate(QString::fromLatin1(name), value); };
    };
    const auto dateTime = [](const char* name, const QDateTime& value) {
        return [=](Query& q) { q.bindDateTime(QString::fromLatin1(name), value); };
    };
    EXPECT_EQ(count(QStringLiteral("d = :d"), date("d", day)), 1);
    // Both ends of the range are the same parameter, so the row matches only if its time equals
    // the bound one exactly.
    EXPECT_EQ(count(QStringLiteral("dt between :a and :a"), dateTime("a", evening)), 1);
    // One second later than the stored value must already exclude the row, and the null row never
    // meets a comparison.
    EXPECT_EQ(count(QStringLiteral("dt >= :a"), dateTime("a", evening.addSecs(1))), 0);
    // A date bound against a timestamp counts as its midnight: 15 March 23:30 lies from 15 March
    // 00:00 up to, but not including, 16 March 00:00.
    EXPECT_EQ(count(QStringLiteral("dt >= :a and dt < :b"),
                    [](Query& q) {
                        q.bindDate(QStringLiteral("a"), day);
                        q.bindDate(QStringLiteral("b"), day.addDays(1));
                    }),
              1);
    EXPECT_EQ(count(QStringLiteral("dt >= '2024-03-15 23:00:00'"), [](Query&) {}), 1);
    EXPECT_EQ(count(QStringLiteral("i = :i"), [](Query& q) { q.bind(QStringLiteral("i"), QVariant(42)); }), 1);
    EXPECT_EQ(count(QStringLiteral("n = :n"), [](Query& q) { q.bindNumber(QStringLiteral("n"), 1234.5); }), 1);
    EXPECT_EQ(
        count(QStringLiteral("t = :t"), [](Query& q) { q.bindText(QStringLiteral("t"), QStringLiteral("Ação")); }), 1);
    // The condition looks at no column, so it holds for both rows, the null one included.
    EXPECT_EQ(count(QStringLiteral("cast(:x as integer) is null"), [](Query& q) { q.bindNull(QStringLiteral("x")); }),
              2);
}

TEST_P(TypedValues, ExpressionColumnsReadLikeTypedOnes)
{
    Query query;
    // Computed columns have no declared type of their own, yet must read as typed ones: 42 + 1 is
    // the integer 43 and 1234.5 * 2 the number 2469. As text, the numeric(12,3) value loses its
    // padding zeros and reads 1234.5, not 1234.500.
    query.setSql(QStringList{
        QStringLiteral("select i + 1 proximo, n * 2 dobro, zemor_trunc_dia(dt) dia, zemor_data_hora(:quando) quando,"),
        QStringLiteral("       zemor_texto_numero(n) texto, zemor_texto_numero(i) texto_i"),
        QStringLiteral("from zemor.tipos where i = 42"),
    });
    query.bindDateTime(QStringLiteral("quando"), evening);
    query.open();
    EXPECT_EQ(query.value(QStringLiteral("proximo")), QVariant(qlonglong(43)));
    EXPECT_EQ(query.value(QStringLiteral("dobro")), QVariant(2469.0));
    EXPECT_EQ(query.value(QStringLiteral("dia")), QVariant(QDateTime(day, QTime(0, 0))));
    EXPECT_EQ(query.value(QStringLiteral("quando")), QVariant(evening));
    EXPECT_EQ(query.value(QStringLiteral("texto")).toString(), QStringLiteral("1234.5"));
    EXPECT_EQ(query.value(QStringLiteral("texto_i")).toString(), QStringLiteral("42"));
}

TEST_P(TypedValues, ServerClockIsLocalTime)
{
    Query query;
    query.setSql(QStringLiteral("select zemor_agora() agora, zemor_trunc_dia(zemor_agora()) hoje"));
    query.open();
    const QDateTime now = QDateTime::currentDateTime();
    // A minute of slack covers the time between the query and the local clock. A zone mistake
    // would be off by far more, an hour being 3600 seconds.
    EXPECT_LE(std::abs(query.value(QStringLiteral("agora")).toDateTime().secsTo(now)), 60);
    // Compared with the day the same statement returned, not with now, which may already be past
    // midnight.
    EXPECT_EQ(query.value(QStringLiteral("hoje")).toDateTime().date(),
              query.value(QStringLiteral("agora")).toDateTime().date());
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(TypedValues);

}  // namespace
