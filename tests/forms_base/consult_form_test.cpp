/*
 * Checks a consultation form whose grid shows an open query. A click on a column title rewrites
 * the ordering in the query's SQL and the rows come back in the new order; the search button runs
 * its handler only after the focused field has finished. ConsultWithGrid logs the filter's exit
 * and the search in one list so their order can be compared. ConsultFormTest builds a small table
 * on each backend and collects the exceptions that reach the application handler, while the find
 * and look tests use no database.
 */
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "zemor/app/application.h"
#include "zemor/app/wait_cursor.h"
#include "zemor/db/connection.h"
#include "zemor/db/database.h"
#include "zemor/db/query.h"
#include "zemor/forms/consult_form5.h"
#include "zemor/forms/query_table_model.h"
#include "zemor/test/database_test.h"

using zemor::forms::TF_Consult_Form5;

namespace {

class ConsultWithGrid : public TF_Consult_Form5 {
public:
    // The form keeps using the query through its model, so each test declares the query before the
    // form and the form is destroyed first.
    explicit ConsultWithGrid(zemor::db::Query* query)
    {
        auto* layout = new QVBoxLayout(clientArea());
        filter = new QLineEdit(clientArea());
        grid = new QTableView(clientArea());
        model = new zemor::forms::QueryTableModel(query, this);
        grid->setModel(model);
        layout->addWidget(filter);
        layout->addWidget(grid);
        // Without this hookup a click on a title would not reach the form's ordering code.
        ligaCliqueTitulo(grid);
        connect(filter, &QLineEdit::editingFinished, this, [this] { events.push_back("filterExit"); });
    }

    QLineEdit* filter;
    QTableView* grid;
    zemor::forms::QueryTableModel* model;
    std::vector<std::string> events;

protected:
    // The entry is added after the base handler returns, so a search that throws leaves no
    // "search" in the list.
    void B_LocalizaClick(QObject* sender) override
    {
        TF_Consult_Form5::B_LocalizaClick(sender);
        events.push_back("search");
    }
};

class ConsultFormTest : public zemor::test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so this one has to stop
        // by itself before it touches the database.
        if (HasFatalFailure()) return;
        zemor::db::Database& db = attachDatabase();
        db.connection().exec(QStringLiteral("create table zemor.item (codigo integer, descricao varchar(20))"));
        // The rows go in as 2, 1, 3, an order that matches neither column: by description they
        // read 2, 3, 1 and by code 1, 2, 3.
        run("insert into zemor.item values (2, 'alfa')");
        run("insert into zemor.item values (1, 'gama')");
        run("insert into zemor.item values (3, 'beta')");
        zemor::app::Application::instance().setExceptionHandler(
            [this](const std::exception& e) { errors.push_back(e.what()); });
    }
    void TearDown() override
    {
        // The handler writes to a member of this fixture, so it is removed before the fixture is
        // destroyed.
        zemor::app::Application::instance().setExceptionHandler({});
        DatabaseTest::TearDown();
    }

    static void run(const char* sql)
    {
        zemor::db::Query q;
        q.setSql(QString::fromUtf8(sql));
        q.execute();
    }

    // Clicks the title of a grid column.
    static void clickTitle(QTableView* grid, int column)
    {
        // Aims at the middle of the section in the coordinates of the header's viewport, which is
        // the widget that receives the mouse: a section starting at 100 and 80 wide is clicked at
        // x = 140.
        QHeaderView* header = grid->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    // Reads column 0 of every row in the query's own order, so codigo must come first in the
    // select.
    static std::vector<qlonglong> codes(const zemor::db::Query& q)
    {
        std::vector<qlonglong> out;
        for (int row = 0; row < q.rowCount(); ++row) out.push_back(q.valueAt(row, 0).toLongLong());
        return out;
    }

    std::vector<std::string> errors;
};

TEST_P(ConsultFormTest, ClickingATitleTwiceLeavesOneOrderingOnThatColumn)
{
    zemor::db::Query query;
    query.setSql(QStringList{"select codigo as \"CODIGO\", descricao as \"DESCRICAO\"", "from zemor.item"});
    query.open();
    ConsultWithGrid form(&query);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    clickTitle(form.grid, 1);
    // alfa, beta, gama belong to codes 2, 3, 1.
    EXPECT_EQ(codes(query), (std::vector<qlonglong>{2, 3, 1}));
    clickTitle(form.grid, 0);
    clickTitle(form.grid, 0);

    // After three clicks the markers stand once and a single ORDER BY follows them: each click
    // replaces the clause of the one before.
    EXPECT_EQ(query.sql(), (QStringList{"select codigo as \"CODIGO\", descricao as \"DESCRICAO\"", "from zemor.item",
                                        "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""}));
    EXPECT_TRUE(query.isOpen());
    EXPECT_EQ(codes(query), (std::vector<qlonglong>{1, 2, 3}));
    EXPECT_EQ(form.model->rowCount(), 3);
    EXPECT_TRUE(errors.empty());
}

TEST_P(ConsultFormTest, AnSqlErrorReachesTheHandlerWithTheCursorRestored)
{
    zemor::db::Query query;
    // An ordering without markers: the appended one makes the statement invalid.
    query.setSql(QStringList{"select codigo as \"CODIGO\" from zemor.item", "order by 1"});
    query.open();
    ConsultWithGrid form(&query);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // The statement now carries two orderings, so opening it again fails inside the click.
    clickTitle(form.grid, 0);

    ASSERT_EQ(errors.size(), 1u);
    // The error must not leave the wait cursor behind, neither in the guard's own state nor as the
    // application's override cursor.
    EXPECT_FALSE(zemor::app::WaitCursor::active());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(query.sql().last(), QStringLiteral("ORDER BY \"CODIGO\""));
    EXPECT_TRUE(form.isVisible());
}

TEST(ConsultFormFind, FindLetsTheFocusedFieldFinishFirst)
{
    zemor::db::Query query;
    ConsultWithGrid form(&query);
    form.show();
    // A field gets the keyboard focus only in an active window, and the test depends on the filter
    // having it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.filter->setFocus();
    QTest::keyClicks(form.filter, "12");

    // A programmatic click does not move the focus by itself, so the filter's exit has to be
    // brought about by the form.
    form.B_Localiza->click();

    EXPECT_EQ(form.events, (std::vector<std::string>{"filterExit", "search"}));
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(ConsultFormTest);

TEST(ConsultFormLook, ButtonsAfterClose)
{
    TF_Consult_Form5 form;
    EXPECT_EQ(form.B_Sair->toolTip(), QStringLiteral("Fechar a janela"));
    EXPECT_EQ(form.B_Localiza->text(), QStringLiteral("&Localizar"));
    EXPECT_EQ(form.b_grafico->text(), QStringLiteral("&Gráfico"));
    // isHidden is asked because the form is never shown: isVisible would be false for every
    // button.
    EXPECT_TRUE(form.b_grafico->isHidden());
    EXPECT_FALSE(form.b_detalhe->isHidden());
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
}

}  // namespace
