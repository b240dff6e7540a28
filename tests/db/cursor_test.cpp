#include <gtest/gtest.h>

#include <QSignalSpy>

#include "zemor/db/error.h"
#include "zemor/db/query.h"
#include "zemor/test/database_test.h"

using namespace zemor::db;

namespace {

class Cursor : public zemor::test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure()) return;
        Connection& connection = attachDatabase().connection();
        connection.exec(QStringLiteral("create table zemor.item (id integer, nome varchar(20), peso numeric(10,3))"));
        connection.exec(QStringLiteral(
            "insert into zemor.item values (1, 'um', 1.5), (2, 'dois', null), (3, 'tres', 3), (4, 'quatro', 4.25)"));
        query.setSql(QStringLiteral("select id, nome as \"Nome\", peso from zemor.item where id <= :ate order by id"));
        query.bindInt(QStringLiteral("ate"), 4);
    }
    Query query;
};

TEST_P(Cursor, WalksForwardAndBack)
{
    query.open();
    EXPECT_EQ(query.rowCount(), 4);
    EXPECT_TRUE(query.bof());
    EXPECT_EQ(query.recNo(), 0);

    QList<qlonglong> forward;
    for (query.first(); !query.eof(); query.next()) forward << query.value(0).toLongLong();
    EXPECT_EQ(forward, (QList<qlonglong>{1, 2, 3, 4}));
    EXPECT_EQ(query.recNo(), 3);  // stays on the last row

    QList<qlonglong> backward;
    for (query.last();; query.prior()) {
        backward << query.value(QStringLiteral("ID")).toLongLong();
        if (query.bof()) break;
    }
    EXPECT_EQ(backward, (QList<qlonglong>{4, 3, 2, 1}));

    query.setRecNo(2);
    EXPECT_EQ(query.value(QStringLiteral("nome")).toString(), QStringLiteral("tres"));
    EXPECT_THROW(query.setRecNo(4), DbError);
    EXPECT_EQ(query.valueAt(3, 1).toString(), QStringLiteral("quatro"));
}

TEST_P(Cursor, EmptyResult)
{
    query.bindInt(QStringLiteral("ate"), 0);
    query.open();
    EXPECT_TRUE(query.isEmpty());
    EXPECT_TRUE(query.eof());
    EXPECT_TRUE(query.bof());
    EXPECT_EQ(query.recNo(), -1);
    EXPECT_EQ(query.fieldCount(), 3);
    EXPECT_FALSE(query.value(QStringLiteral("id")).isValid());
    EXPECT_THROW(query.setValue(QStringLiteral("id"), 1), DbError);
}

TEST_P(Cursor, FieldsByNameAndIndex)
{
    query.open();
    EXPECT_EQ(query.fieldIndex(QStringLiteral("NOME")), 1);
    EXPECT_EQ(query.fieldInfo(1).name, QStringLiteral("Nome"));
    EXPECT_EQ(query.fieldIndex(QStringLiteral("nada")), -1);
    EXPECT_THROW(query.value(QStringLiteral("nada")), DbError);
    EXPECT_THROW(query.value(7), DbError);
    query.close();
    EXPECT_THROW(query.value(QStringLiteral("id")), DbError);
}

TEST_P(Cursor, LocateMovesOnlyOnSuccess)
{
    query.open();
    query.setRecNo(1);
    EXPECT_FALSE(query.locate(QStringLiteral("id"), 9));
    EXPECT_EQ(query.recNo(), 1);
    EXPECT_TRUE(query.locate(QStringLiteral("PESO"), 3));  // an integer finds the number 3.000
    EXPECT_EQ(query.recNo(), 2);
    EXPECT_TRUE(query.locate(QStringLiteral("peso"), QVariant()));
    EXPECT_EQ(query.recNo(), 1);
    EXPECT_TRUE(query.locate(QStringLiteral("nome"), QStringLiteral("quatro")));
    EXPECT_EQ(query.recNo(), 3);
}

TEST_P(Cursor, EditsStayInMemory)
{
    query.open();
    QSignalSpy changed(&query, &Query::valueChanged);
    query.setRecNo(1);
    query.setValue(QStringLiteral("nome"), QStringLiteral("editado"));
    EXPECT_EQ(query.value(QStringLiteral("nome")).toString(), QStringLiteral("editado"));
    EXPECT_EQ(changed.count(), 1);

    query.open();
    query.setRecNo(1);
    EXPECT_EQ(query.value(QStringLiteral("nome")).toString(), QStringLiteral("dois"));
}

// Reopening on a fetched result shows what was fetched, not what the table
// holds now, with the cursor back on the first row and the labels of today.
TEST_P(Cursor, OpensOnAFetchedResultWithoutTheStatement)
{
    query.open();
    const FetchedResult fetched = query.fetched();
    query.setRecNo(1);
    query.setValue(QStringLiteral("nome"), QStringLiteral("editado"));
    Query remove;
    remove.setSql(QStringLiteral("delete from zemor.item"));
    remove.execute();
    query.setDisplayLabel(QStringLiteral("peso"), QStringLiteral("Peso (kg)"));

    QSignalSpy opened(&query, &Query::opened);
    query.openOn(fetched);
    EXPECT_EQ(opened.count(), 1);
    ASSERT_EQ(query.rowCount(), 4);
    EXPECT_EQ(query.recNo(), 0);
    EXPECT_EQ(query.valueAt(1, 1).toString(), QStringLiteral("dois"));
    EXPECT_EQ(query.valueAt(3, 2).toDouble(), 4.25);
    EXPECT_EQ(query.fieldInfo(1).name, QStringLiteral("Nome"));
    EXPECT_EQ(query.fieldInfo(2).displayLabel, QStringLiteral("Peso (kg)"));

    query.close();
    EXPECT_TRUE(query.fetched().rows.empty());
    query.open();
    EXPECT_TRUE(query.isEmpty());
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(Cursor);

}  // namespace
