/*
 * Checks the grid that shows a query's rows with a check box column, and the text form of single
 * values. Sorting and check marks work on the rows in memory: the database is not written, and the
 * query keeps its own row order while the grid shows another. The fixture therefore reads ids in
 * the grid's order and marks in the query's order. Sort and hidden columns must survive a new
 * opening of the query.
 */
#include <QHeaderView>

#include <gtest/gtest.h>

#include "zemor/db/query.h"
#include "zemor/forms/query_grid.h"
#include "zemor/forms/query_table_model.h"
#include "zemor/forms/value_text.h"
#include "zemor/test/database_test.h"

using zemor::forms::QueryGrid;
using zemor::forms::QueryTableModel;

namespace {

class QueryGridTest : public zemor::test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure()) return;
        auto& connection = attachDatabase().connection();
        connection.exec(QStringLiteral("create table zemor.item (id integer, nome varchar(20), marca integer)"));
        connection.exec(QStringLiteral(
            "insert into zemor.item values (1, 'um', 0), (2, 'dois', 1), (3, 'tres', 0), (4, 'quatro', 0)"));
        // The select fixes the columns the tests use, 0 marca, 1 id, 2 nome, and the ordering puts
        // id n in query row n - 1.
        query.setSql(QStringLiteral("select marca, id, nome as \"Nome\" from zemor.item order by id"));
        query.setDisplayLabel(QStringLiteral("id"), QStringLiteral("Código"));
        // The grid and its check field are set up while the query is still closed, so the opening
        // has to reach an already connected grid.
        grid.setQuery(&query);
        grid.tableModel()->setCheckField(QStringLiteral("MARCA"));
        query.open();
    }
    // Follows the rows as the grid shows them; each entry is a query row number, used to look up
    // the id.
    QList<qlonglong> ids() const
    {
        QList<qlonglong> list;
        for (int row : grid.rowsInGridOrder()) list << query.valueAt(row, 1).toLongLong();
        return list;
    }
    // Goes through the query's rows directly, so the result stays in id order however the grid is
    // sorted.
    QList<qlonglong> marks() const
    {
        QList<qlonglong> list;
        for (int row = 0; row < query.rowCount(); ++row) list << query.valueAt(row, 0).toLongLong();
        return list;
    }

    // Declared before the grid so that it outlives it.
    zemor::db::Query query;
    QueryGrid grid;
};

TEST_P(QueryGridTest, ShowsLabelsAndEditsCheckMarksInMemoryOnly)
{
    const QAbstractItemModel* model = grid.model();
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QString());  // the check box column
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    EXPECT_EQ(model->index(1, 0).data(Qt::CheckStateRole), QVariant(Qt::Checked));

    EXPECT_TRUE(grid.model()->setData(grid.model()->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    // Only the first row changes, from 0 to 1; id 2 was marked from the start.
    EXPECT_EQ(marks(), (QList<qlonglong>{1, 1, 0, 0}));
    // A second query reads the table itself: the sum is still 1, from id 2 alone, so the new mark
    // was not stored.
    zemor::db::Query stored;
    stored.setSql(QStringLiteral("select sum(marca) from zemor.item"));
    stored.open();
    EXPECT_EQ(stored.value(0).toLongLong(), 1);
}

TEST_P(QueryGridTest, TitleClickSortsInMemoryAndTheCheckButtonsFollowTheGridOrder)
{
    grid.sortByColumn(2, Qt::AscendingOrder);
    // dois, quatro, tres, um belong to ids 2, 4, 3, 1.
    EXPECT_EQ(ids(), (QList<qlonglong>{2, 4, 3, 1}));
    // Row numbers count the rows as they now stand.
    for (int r = 0; r < 4; ++r) EXPECT_EQ(grid.model()->headerData(r, Qt::Vertical).toInt(), r + 1) << r;
    grid.sortByColumn(1, Qt::DescendingOrder);
    EXPECT_EQ(ids(), (QList<qlonglong>{4, 3, 2, 1}));

    grid.setCurrentRow(2);
    grid.invertChecks();
    // The marks 0, 1, 0, 0 turn into 1, 0, 1, 1, listed by id although the grid now runs from 4
    // down to 1.
    EXPECT_EQ(marks(), (QList<qlonglong>{1, 0, 1, 1}));
    // Changing the marks must not move the user's current row.
    EXPECT_EQ(grid.currentRow(), 2);
    grid.setAllChecked(false);
    EXPECT_EQ(marks(), (QList<qlonglong>{0, 0, 0, 0}));
    grid.setAllChecked(true);
    EXPECT_EQ(marks(), (QList<qlonglong>{1, 1, 1, 1}));

    // A new opening reads the rows anew and keeps the grid's sort.
    query.open();
    EXPECT_EQ(ids(), (QList<qlonglong>{4, 3, 2, 1}));
    grid.clearSorting();
    // Without a sort the grid falls back to the query's own order.
    EXPECT_EQ(ids(), (QList<qlonglong>{1, 2, 3, 4}));
}

TEST_P(QueryGridTest, HiddenFieldsStayHiddenAcrossOpenings)
{
    grid.setHiddenFields({QStringLiteral("NOME")});
    EXPECT_TRUE(grid.isColumnHidden(2));
    // Closing and opening builds the columns again, so the hiding has to be applied again by field
    // name.
    query.close();
    query.open();
    EXPECT_TRUE(grid.isColumnHidden(2));
    EXPECT_FALSE(grid.isColumnHidden(1));
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(QueryGridTest);

TEST(ValueText, NullIsEmptyAndDatesAndNumbersUseTheModuleFormats)
{
    EXPECT_EQ(zemor::forms::valueText(QVariant()), QString());
    EXPECT_EQ(zemor::forms::valueText(QVariant(qlonglong(42))), QStringLiteral("42"));
    EXPECT_EQ(zemor::forms::valueText(QVariant(12.5)), QStringLiteral("12,5"));
    // Negative zero loses its sign.
    EXPECT_EQ(zemor::forms::valueText(QVariant(-0.0)), QStringLiteral("0"));
    // A time of exactly midnight is left out; any other time is added with two digits for each
    // part.
    EXPECT_EQ(zemor::forms::valueText(QVariant(QDateTime(QDate(2024, 3, 11), QTime(0, 0)))),
              QStringLiteral("11/03/2024"));
    EXPECT_EQ(zemor::forms::valueText(QVariant(QDateTime(QDate(2024, 3, 11), QTime(8, 5, 1)))),
              QStringLiteral("11/03/2024 08:05:01"));
}

}  // namespace
