/*
 * Exercises three related lookup dialogs on both database engines and pins down where they differ:
 * which columns are offered, how operators are numbered, whether a one-row search confirms and how
 * a title click sorts. A test creates its own dialog, opens it through whileShown, acts on its
 * controls in the answer and compares the returned value after the dialog has closed. Two of the
 * dialogs take the statement and options as arguments of Open, while TF_PesquisaGlobal expects its
 * Query and fields to be filled in beforehand.
 */
#include <gtest/gtest.h>

#include "lookup_fixture.h"
#include "zemor/forms/query_grid.h"
#include "zemor/lookup/pesquisa_global.h"
#include "zemor/lookup/pesquisa_global2.h"
#include "zemor/lookup/pesquisa_global5.h"

using namespace zemor::lookup;

namespace {

// A row identity both engines have: the key, named ROWID.
const QString kLotes = QStringLiteral(
    "select id_familia as rowid, descricao \"Descrição\", codigo_familia \"Código\" from zemor_pcp.familia");

class PesquisaGlobal : public LookupTest {
protected:
    // Grid and query are passed in because the dialogs are of different types. The grid supplies
    // the row order, the query the values, and c counts the query's columns from 0, including a
    // hidden ROWID.
    static QStringList coluna(const zemor::forms::QueryGrid* grade, const zemor::db::Query* query, int c)
    {
        QStringList valores;
        for (int row : grade->rowsInGridOrder()) valores << query->valueAt(row, c).toString();
        return valores;
    }
    static QStringList itens(const QComboBox* lista)
    {
        QStringList nomes;
        for (int i = 0; i < lista->count(); ++i) nomes << lista->itemText(i);
        return nomes;
    }
};

// The arguments 3, 2, 3 pick the result column, the search field and the operator, counting from 1
// with ROWID included: Código is returned, Descrição is searched, and the operator is Contendo.
// "suíno" leaves one row, so Enter closes the dialog.
TEST_P(PesquisaGlobal, Global5HidesRowidAndConfirmsAOneRowSearch)
{
    TF_PesquisaGlobal5 dialogo;
    QVariant resultado;
    whileShown([&] { resultado = dialogo.Open(kLotes, 3, 2, 3, pgStyle::pgWordSearch, {}); },
               [&] {
                   EXPECT_TRUE(dialogo.DBGrid1->isColumnHidden(0));
                   EXPECT_EQ(itens(dialogo.ComboBox1), (QStringList{"Descrição", "Código"}));
                   EXPECT_EQ(dialogo.ComboBox1->currentText(), QStringLiteral("Descrição"));
                   EXPECT_EQ(dialogo.ComboBox2->currentText(), QStringLiteral("Contendo"));
                   EXPECT_EQ(dialogo.focusWidget(), dialogo.Word_Search);
                   dialogo.Word_Search->setText(QStringLiteral("suíno"));
                   pressEnter(dialogo.Word_Search);
               });
    // Compared with a number and not a text, so the column's type has to survive the return.
    EXPECT_EQ(resultado, QVariant(qlonglong(30)));  // its own type
}

// Sorting and searching both rerun the statement, and :minimo must keep its value of 30 each time.
// Families 10 and 20 would show up otherwise, since their names contain an "O" as well.
TEST_P(PesquisaGlobal, ValuesTheStatementNamesStayBoundWhileSortingAndSearching)
{
    TF_PesquisaGlobal5 dialogo;
    const QString acima = kLotes + QStringLiteral(" where codigo_familia >= :minimo");
    QVariant resultado;
    whileShown(
        [&] {
            resultado = dialogo.Open(acima, 3, 2, 3, pgStyle::pgWordSearch, {}, {{QStringLiteral("minimo"), 30}});
        },
        [&] {
            EXPECT_EQ(coluna(dialogo.DBGrid1, dialogo.Query, 2), (QStringList{"30", "40", "50"}));
            emit dialogo.DBGrid1->titleClicked(1);
            // By name the order is AÇÃO ESPECIAL, MIÚDOS, SUÍNO INTEIRO, hence 40, 50, 30.
            EXPECT_EQ(coluna(dialogo.DBGrid1, dialogo.Query, 2), (QStringList{"40", "50", "30"}));
            dialogo.Word_Search->setText(QStringLiteral("O"));
            dialogo.pesquisa();
            // "O" occurs in all three names, so the search does not confirm, and the unchanged
            // order shows that the sort was kept.
            EXPECT_EQ(coluna(dialogo.DBGrid1, dialogo.Query, 2), (QStringList{"40", "50", "30"}));
            dialogo.B_OK->click();
        });
    // No row was picked, so OK returns the first one in the sorted grid.
    EXPECT_EQ(resultado, QVariant(qlonglong(40)));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Operator 3 means "Finalizado" in this dialog but "Contendo" in TF_PesquisaGlobal5, so numbers
// cannot be carried from one to the other. ROWID stays visible and counts among the three search
// fields.
TEST_P(PesquisaGlobal, Global2ShowsRowidFindsWithoutConfirmingAndCountsOperatorsDifferently)
{
    TF_PesquisaGlobal2 dialogo;
    QVariant resultado;
    whileShown([&] { resultado = dialogo.Open(kLotes, 2, 2, 3, pgStyle::pgWordSearch); },
               [&] {
                   EXPECT_FALSE(dialogo.DBGrid1->isColumnHidden(0));
                   EXPECT_EQ(itens(dialogo.ComboBox1).size(), 3);
                   EXPECT_EQ(dialogo.ComboBox1->currentText(), QStringLiteral("Descrição"));
                   EXPECT_EQ(dialogo.ComboBox2->currentText(), QStringLiteral("Finalizado"));
                   // Only SUÍNO INTEIRO ends this way; BOVINO DIANTEIRO ends in "ANTEIRO".
                   dialogo.Word_Search->setText(QStringLiteral("INTEIRO"));
                   dialogo.B_Pesquisa->click();
                   EXPECT_TRUE(dialogo.isVisible());  // one row, still open
                   EXPECT_EQ(coluna(dialogo.DBGrid1, dialogo.Query, 2), QStringList{"30"});
                   dialogo.B_OK->click();
               });
    // Result column 2 counts ROWID as the first, which makes it the description.
    EXPECT_EQ(resultado.toString(), QStringLiteral("SUÍNO INTEIRO"));
}

// The text set before opening would narrow the list to the two BOVINO families if F3 searched.
// Five rows after the key show that it did not.
TEST_P(PesquisaGlobal, Global5SingleStyleHasNoSearchRowAndF3DoesNothing)
{
    TF_PesquisaGlobal5 dialogo;
    dialogo.Word_Search->setText(QStringLiteral("bovino"));
    QVariant resultado;
    whileShown([&] { resultado = dialogo.Open(kLotes, 3, 2, 3, pgStyle::pgSingle, QStringLiteral("Código")); },
               [&] {
                   EXPECT_TRUE(dialogo.Panel1->isHidden());
                   EXPECT_EQ(dialogo.focusWidget(), dialogo.DBGrid1);
                   pressKey(dialogo.DBGrid1, Qt::Key_F3);
                   EXPECT_EQ(dialogo.Query->rowCount(), 5);
                   // Row 4 is the last of the five, family 50, and Enter in the grid confirms it.
                   dialogo.DBGrid1->setCurrentRow(4);
                   pressEnter(dialogo.DBGrid1);
               });
    EXPECT_EQ(resultado.toLongLong(), 50);
}

// Searching and sorting alternate, and neither may undo the other. "eiro" matches DIANTEIRO,
// TRASEIRO and INTEIRO, so the rows are 10, 20, 30 by name and by code alike.
TEST_P(PesquisaGlobal, TitleSortAndSearchKeepEachOtherAndTwoClicksBothSortAscending)
{
    TF_PesquisaGlobal5 dialogo;
    QVariant resultado;
    whileShown([&] { resultado = dialogo.Open(kLotes, 3, 2, 3, pgStyle::pgWordSearch, {}); },
               [&] {
                   dialogo.Word_Search->setText(QStringLiteral("eiro"));
                   dialogo.pesquisa();
                   dialogo.DBGrid1->titleClicked(1);
                   EXPECT_EQ(coluna(dialogo.DBGrid1, dialogo.Query, 2), (QStringList{"10", "20", "30"}));
                   dialogo.DBGrid1->titleClicked(2);
                   dialogo.DBGrid1->titleClicked(2);
                   EXPECT_EQ(coluna(dialogo.DBGrid1, dialogo.Query, 2), (QStringList{"10", "20", "30"}));
                   // The last line of the statement shows the sort column, and after two clicks it
                   // still has no descending mark.
                   EXPECT_EQ(dialogo.Query->sql().last(), QStringLiteral("ORDER BY \"Código\""));
                   dialogo.Word_Search->setText(QStringLiteral("bovino"));
                   dialogo.pesquisa();
                   // The new search has rebuilt the condition and must put the order back after
                   // it.
                   EXPECT_EQ(dialogo.Query->sql().last(), QStringLiteral("ORDER BY \"Código\""));
                   EXPECT_EQ(coluna(dialogo.DBGrid1, dialogo.Query, 2), (QStringList{"10", "20"}));
                   dialogo.B_Cancela->click();
               });
    EXPECT_TRUE(resultado.isNull());

    dialogo.Word_Search->setText(QStringLiteral("nada disso"));
    whileShown([&] { resultado = dialogo.Open(kLotes, 3, 2, 3, pgStyle::pgWordSearch, {}); },
               [&] {
                   dialogo.pesquisa();
                   dialogo.B_OK->click();
               });
    EXPECT_TRUE(resultado.isNull());  // OK on an empty grid
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Here the caller's statement holds the :WordSearch parameter and the dialog fills it with the
// pattern. ResultField counts from 1, so 2 returns the description.
TEST_P(PesquisaGlobal, PesquisaGlobalFillsThePatternSortsBothWaysAndKeepsTheRowForGetResults)
{
    TF_PesquisaGlobal dialogo;
    dialogo.Query->setSql(QStringLiteral("select codigo_familia \"Código\", descricao \"Descrição\" "
                                         "from zemor_pcp.familia where descricao like :WordSearch"));
    dialogo.WordSearch = true;
    dialogo.ResultField = 2;
    dialogo.Word_Search->setText(QStringLiteral("sobra de antes"));
    QVariant resultado;
    whileShown([&] { resultado = dialogo.Open(); },
               [&] {
                   // Opening clears text left from before, and the pattern for an empty text is
                   // "%%", which matches any name that is not null.
                   EXPECT_TRUE(dialogo.Word_Search->text().isEmpty());
                   EXPECT_EQ(dialogo.Query->paramValue(QStringLiteral("WordSearch")).toString(), QStringLiteral("%%"));
                   dialogo.RadioButton2->setChecked(true);
                   dialogo.Word_Search->setText(QStringLiteral("bovino"));
                   pressEnter(dialogo.Word_Search);
                   EXPECT_EQ(coluna(dialogo.DBGrid1, dialogo.Query, 0), (QStringList{"10", "20"}));

                   // Unlike TF_PesquisaGlobal5, repeated clicks on one title switch direction:
                   // ascending 10, 20, then 20, 10, then ascending again.
                   dialogo.DBGrid1->titleClicked(1);
                   EXPECT_EQ(coluna(dialogo.DBGrid1, dialogo.Query, 0), (QStringList{"10", "20"}));
                   dialogo.DBGrid1->titleClicked(1);
                   EXPECT_EQ(coluna(dialogo.DBGrid1, dialogo.Query, 0), (QStringList{"20", "10"}));
                   dialogo.DBGrid1->titleClicked(1);
                   EXPECT_EQ(coluna(dialogo.DBGrid1, dialogo.Query, 0), (QStringList{"10", "20"}));
                   dialogo.DBGrid1->setCurrentRow(1);
                   dialogo.B_OK->click();
               });
    EXPECT_EQ(resultado.toString(), QStringLiteral("BOVINO TRASEIRO"));
    // The chosen row can still be read after closing, by column from 1; a number past the last
    // column gives a null value.
    EXPECT_EQ(dialogo.GetResults(1).toLongLong(), 20);
    EXPECT_EQ(dialogo.GetResults(2).toString(), QStringLiteral("BOVINO TRASEIRO"));
    EXPECT_TRUE(dialogo.GetResults(3).isNull());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_P(PesquisaGlobal, PesquisaGlobalTitleSortOnASubqueryWithItsOwnWhereRestoresTheStatement)
{
    TF_PesquisaGlobal dialogo;
    // The split at the subquery's where and order by drops the closing ") t".
    const QStringList sql = {QStringLiteral("select * from (select codigo_familia \"Código\" from zemor_pcp.familia"),
                             QStringLiteral("where ativo = 1 and codigo_familia > 10 order by 1) t")};
    // Two separate lines, so the later comparison also checks that the statement comes back with
    // the same line division.
    dialogo.Query->setSql(sql);
    whileShown([&] { dialogo.Open(); },
               [&] {
                   dialogo.DBGrid1->titleClicked(0);
                   ASSERT_EQ(messages.size(), 1u);
                   // The failed sort is reported by a message box and not through the exception
                   // handler, which is why errors stays empty below.
                   EXPECT_EQ(messages[0].text, QStringLiteral("Erro no filtro!"));
                   EXPECT_EQ(messages[0].kind, zemor::app::MessageKind::Error);
                   EXPECT_EQ(dialogo.Query->sql(), sql);
                   // The restored statement has been run again or its rows kept: active families
                   // above 10, so 30 is missing for its flag and 10 for its code.
                   EXPECT_EQ(coluna(dialogo.DBGrid1, dialogo.Query, 0), (QStringList{"20", "40", "50"}));
                   dialogo.B_Cancela->click();
               });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// The same bodies run against both engines, so expected orders and types here must hold on either
// one.
ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(PesquisaGlobal);

}  // namespace
