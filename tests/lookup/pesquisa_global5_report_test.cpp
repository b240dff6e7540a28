/*
 * Drives the report lookup dialog the way a user would, on both database engines, and checks the
 * rows it lists, the value it returns and the state it leaves behind. A test sets up dialogo, then
 * abre stores the statement, opens the dialog modally and runs the test's answer while it is
 * shown; the answer inspects the grid and has to close the dialog. Failures the dialog passes on
 * arrive in the fixture's errors, message boxes in messages. One dialogo serves a whole test, so a
 * later opening sees what an earlier one left.
 */
#include <QAbstractItemModel>
#include <QColor>

#include <gtest/gtest.h>

#include "lookup_fixture.h"
#include "zemor/forms/query_grid.h"
#include "zemor/lookup/pesquisa_global5_report.h"

using zemor::lookup::TF_PesquisaGlobal5Report;

namespace {

// GoogleTest builds a new fixture for each test and engine, so the families are inserted afresh
// and dialog state never passes from one test to the next.
class PesquisaGlobal5Report : public LookupTest {
protected:
    // Opens the dialog on `sql` and answers it with `answer`.
    std::optional<QStringList> abre(const QString& sql, const std::function<void()>& answer)
    {
        dialogo.parametrosPesquisa.Sql = sql;
        // Stays empty when Open returns nothing, which lets a test tell a cancelled dialog from
        // one confirmed with an empty list.
        std::optional<QStringList> resultado;
        // Open blocks until answer closes the dialog, so resultado is already set when whileShown
        // returns.
        whileShown([&] { resultado = dialogo.Open(); }, answer);
        return resultado;
    }
    // Texts of query column c, counted from 0, in the order the grid shows the rows.
    // rowsInGridOrder yields query row numbers, so values come from Query and hidden columns can
    // be read too.
    QStringList coluna(int c) const
    {
        QStringList valores;
        for (int row : dialogo.cxGrid1->rowsInGridOrder()) valores << dialogo.Query->valueAt(row, c).toString();
        return valores;
    }
    QStringList titulosVisiveis() const
    {
        QStringList titulos;
        const QAbstractItemModel* m = dialogo.cxGrid1->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (!dialogo.cxGrid1->isColumnHidden(c)) titulos << m->headerData(c, Qt::Horizontal).toString();
        return titulos;
    }
    QStringList itens(const QComboBox* lista) const
    {
        QStringList nomes;
        for (int i = 0; i < lista->count(); ++i) nomes << lista->itemText(i);
        return nomes;
    }

    // Text, case mode and parameters may be set before abre, because the search run as the dialog
    // appears already uses them.
    TF_PesquisaGlobal5Report dialogo;
};

// Contendo with no text still runs a comparison, and a null name does not satisfy it. The case
// expression makes the name of 20 null, so 20 drops out while the inactive 30 stays: the statement
// has no active flag to filter on.
TEST_P(PesquisaGlobal5Report, EmptyTextWithContendoListsEveryRowButThoseWithANull)
{
    const QString sql = QStringLiteral(
        "select codigo_familia \"Código\", case when codigo_familia = 20 then null else descricao end \"Nome\" "
        "from zemor_pcp.familia");
    const auto resultado = abre(sql, [&] {
        EXPECT_EQ(dialogo.ComboBox1->currentText(), QStringLiteral("Nome"));
        EXPECT_EQ(dialogo.ComboBox2->currentText(), QStringLiteral("Contendo"));
        EXPECT_EQ(coluna(0), (QStringList{"10", "30", "40", "50"}));
        EXPECT_TRUE(dialogo.pnlAtivo->isHidden());
        dialogo.B_Cancela->click();
    });
    EXPECT_FALSE(resultado.has_value());
}

// The same one-row outcome is produced twice: "traseiro" matches family 20 while the dialog is
// appearing, "miú" matches family 50 after Enter. The second closes the dialog, so this answer
// needs no button click.
TEST_P(PesquisaGlobal5Report, TheSearchAsTheDialogAppearsNeverConfirmsButTheUsersOneRowSearchDoes)
{
    dialogo.Word_Search->setText(QStringLiteral("traseiro"));
    const auto resultado = abre(familias(), [&] {
        EXPECT_EQ(coluna(0), QStringList{"20"});  // one row, and the dialog is still open
        dialogo.Word_Search->setText(QStringLiteral("miú"));
        pressEnter(dialogo.Word_Search);  // searches; one row confirms
    });
    // The result holds the hidden flag column as well, here the final "1".
    EXPECT_EQ(resultado, (QStringList{"50", "MIÚDOS", "1"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Both defaults count from 1: field 1 is "Código Família" and operator 4 is "=". After the cancel
// they must be back at 2 and 3, which the second opening shows as "Descrição" together with a
// search by content.
TEST_P(PesquisaGlobal5Report, CancelResetsTheParametersButKeepsTheSearchTextAndCaseMode)
{
    dialogo.parametrosPesquisa.DefaultField = 1;
    dialogo.parametrosPesquisa.DefaultOperator = 4;
    dialogo.parametrosPesquisa.EscondeCheckAtivoInativo = true;
    const auto resultado = abre(familias(), [&] {
        EXPECT_EQ(dialogo.ComboBox1->currentText(), QStringLiteral("Código Família"));
        EXPECT_EQ(dialogo.ComboBox2->currentText(), QStringLiteral("="));
        EXPECT_TRUE(dialogo.chkAtivos->isHidden());
        dialogo.RadioIdentico->setChecked(true);
        dialogo.Word_Search->setText(QStringLiteral("BOV"));
        // Escape is sent to the grid rather than to a button, so this also checks that the key
        // cancels from there.
        pressKey(dialogo.cxGrid1, Qt::Key_Escape);
    });
    EXPECT_FALSE(resultado.has_value());
    EXPECT_TRUE(dialogo.parametrosPesquisa.Sql.isEmpty());
    EXPECT_EQ(dialogo.parametrosPesquisa.DefaultField.toInt(), 2);
    EXPECT_EQ(dialogo.parametrosPesquisa.DefaultOperator.toInt(), 3);
    EXPECT_FALSE(dialogo.parametrosPesquisa.EscondeCheckAtivoInativo);
    EXPECT_TRUE(dialogo.parametrosPesquisa.nomeCampoAtivo.isEmpty());

    // The next use starts from the defaults, with the user's text and mode.
    abre(familias(), [&] {
        EXPECT_EQ(dialogo.ComboBox1->currentText(), QStringLiteral("Descrição"));
        EXPECT_EQ(dialogo.Word_Search->text(), QStringLiteral("BOV"));
        EXPECT_TRUE(dialogo.RadioIdentico->isChecked());
        EXPECT_FALSE(dialogo.chkAtivos->isHidden());
        // "BOV" in identical mode matches the upper-case names of 10 and 20, which proves that the
        // kept text took part in the search on opening.
        EXPECT_EQ(coluna(0), (QStringList{"10", "20"}));
        dialogo.B_Cancela->click();
    });
}

// Walks the two check boxes through active, neither, inactive and both. Family 30 and the
// "<Todas>" row added by the union carry flag 0; the other four rows carry 1.
TEST_P(PesquisaGlobal5Report, ActiveFlagFiltersByTheCheckBoxesAndColoursInactiveRows)
{
    abre(familias(), [&] {
        // ATIVO found in the statement: the dialog starts on the active rows.
        EXPECT_FALSE(dialogo.pnlAtivo->isHidden());
        EXPECT_EQ(titulosVisiveis(), (QStringList{"Código Família", "Descrição"}));
        EXPECT_EQ(itens(dialogo.ComboBox1), (QStringList{"Código Família", "Descrição"}));
        EXPECT_EQ(coluna(0), (QStringList{"10", "20", "40", "50"}));

        dialogo.chkAtivos->click();  // neither checked
        // Stops the answer here when no message came, since messages[0] needs an element.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        EXPECT_EQ(messages[0].kind, zemor::app::MessageKind::Information);
        // Refusing the empty choice leaves the previous rows in the grid.
        EXPECT_EQ(coluna(0), (QStringList{"10", "20", "40", "50"}));

        dialogo.chkInativos->click();  // only Inativos
        EXPECT_EQ(coluna(0), (QStringList{"0", "30"}));

        dialogo.chkAtivos->click();  // both
        EXPECT_EQ(coluna(0), (QStringList{"0", "10", "20", "30", "40", "50"}));
        const QAbstractItemModel* m = dialogo.cxGrid1->model();
        // With both boxes checked the rows are 0, 10, 20, 30, 40, 50, so row 3 is the inactive 30
        // and row 2 the active 20, which carries no colour of its own.
        EXPECT_EQ(m->index(3, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        EXPECT_FALSE(m->index(2, 1).data(Qt::ForegroundRole).isValid());
        dialogo.B_Cancela->click();
    });
    // Showing again checks Ativos alone, whatever the user left.
    abre(familias(), [&] {
        EXPECT_TRUE(dialogo.chkAtivos->isChecked());
        EXPECT_FALSE(dialogo.chkInativos->isChecked());
        dialogo.B_Cancela->click();
    });
}

// The flag is looked for in the statement's text, so "situacao_ativos" is enough to show the panel
// although the table has no such column. The filtered search then fails, and the dialog has to
// stay usable with the rows it had.
TEST_P(PesquisaGlobal5Report, AtivoOnlyInATableNameTurnsTheFilterOnAndItsErrorReachesTheErrorWindow)
{
    connection().exec(QStringLiteral("create table zemor.situacao_ativos (codigo integer, nome varchar(20))"));
    run(QStringLiteral("insert into zemor.situacao_ativos values (1, 'um')"));
    run(QStringLiteral("insert into zemor.situacao_ativos values (2, 'dois')"));
    abre(QStringLiteral("select codigo \"Código\", nome \"Nome\" from zemor.situacao_ativos"), [&] {
        EXPECT_FALSE(dialogo.pnlAtivo->isHidden());
        EXPECT_EQ(errors.size(), 1);
        EXPECT_EQ(coluna(0), (QStringList{"1", "2"}));  // the rows before the failing search
        dialogo.B_Cancela->click();
    });
}

// The stored names are upper case, so a lower-case search finds them only where both sides are
// folded. "AÇÃO ESP" in Minúsculas matches 40 that way, while "ação" in Idêntico matches nothing.
TEST_P(PesquisaGlobal5Report, CaseModesFoldAccentedLettersAlikeOnBothEngines)
{
    struct Caso {
        const char* modo;
        const char* texto;
        QStringList codigos;
    };
    const Caso casos[] = {
        {"Maiúsculas", "ação", {"40"}},
        {"Maiúsculas", "bovino", {"10", "20"}},
        {"Minúsculas", "AÇÃO ESP", {"40"}},
        {"Minúsculas", "miú", {"50"}},
        {"Idêntico", "ação", {}},
        {"Idêntico", "bovino", {}},
        {"Idêntico", "BOVINO", {"10", "20"}},
    };
    // Text and mode go in before the opening, so the search made on appearing is the one checked.
    // Exactly one of the three comparisons is true for a table row, which leaves one radio button
    // checked.
    for (const Caso& c : casos) {
        dialogo.Word_Search->setText(QString::fromUtf8(c.texto));
        const QString modo = QString::fromUtf8(c.modo);
        dialogo.RadioMaiuscula->setChecked(modo == QStringLiteral("Maiúsculas"));
        dialogo.RadioMinuscula->setChecked(modo == QStringLiteral("Minúsculas"));
        dialogo.RadioIdentico->setChecked(modo == QStringLiteral("Idêntico"));
        abre(familias(), [&] {
            EXPECT_EQ(coluna(0), c.codigos) << c.modo << " " << c.texto;
            dialogo.B_Cancela->click();
        });
    }
}

TEST_P(PesquisaGlobal5Report, MultipleModeReturnsTheCheckedRowsInTheStatementsOrder)
{
    const QString sql =
        QStringLiteral("select 0 SEL, codigo_familia \"Código\", descricao \"Nome\" from zemor_pcp.familia order by 2");
    // The lambda is called on the spot, so semMarca is the result of this opening and not a
    // function.
    const auto semMarca = [&] {
        dialogo.parametrosPesquisa.utilizaMultiplasSelecao = true;
        return abre(sql, [&] {
            EXPECT_FALSE(dialogo.pnlMultiplasSelecao->isHidden());
            // SEL is the check column: it has an empty title and is not offered as a search field.
            EXPECT_EQ(dialogo.cxGrid1->model()->headerData(0, Qt::Horizontal).toString(), QString());
            EXPECT_EQ(itens(dialogo.ComboBox1), (QStringList{"Código", "Nome"}));
            dialogo.B_OK->click();
        });
    }();
    ASSERT_TRUE(semMarca.has_value());  // an empty list, not nothing
    EXPECT_TRUE(semMarca->isEmpty());

    dialogo.parametrosPesquisa.utilizaMultiplasSelecao = true;
    // The descending sort shows 50, 40, 30, 20, 10. Two inversions cancel out after selecting all,
    // and unchecking the top row removes 50. The answer comes back ascending, in the statement's
    // order and not the grid's.
    const auto marcadas = abre(sql, [&] {
        dialogo.cxGrid1->sortByColumn(1, Qt::DescendingOrder);
        dialogo.cxGrid1->setCurrentRow(2);
        dialogo.b_SelecionarTodos->click();
        // Selecting all rows must not move the current row.
        EXPECT_EQ(dialogo.cxGrid1->currentRow(), 2);
        dialogo.b_InverterSelecao->click();
        dialogo.b_InverterSelecao->click();
        auto* m = dialogo.cxGrid1->model();
        m->setData(m->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);  // 50, first in the grid
        dialogo.B_OK->click();
    });
    EXPECT_EQ(marcadas, (QStringList{"10", "20", "30", "40"}));

    dialogo.parametrosPesquisa.utilizaMultiplasSelecao = true;
    // A one-row search confirms in this mode too and returns the found row's code without a check
    // mark.
    const auto umaLinha = abre(sql, [&] {
        dialogo.Word_Search->setText(QStringLiteral("suíno"));
        dialogo.pesquisa();
    });
    EXPECT_EQ(umaLinha, QStringList{"30"});  // confirmed by the search, never checked
}

TEST_P(PesquisaGlobal5Report, SingleModeReturnsEveryColumnOrEmptyTextsOnAnEmptyList)
{
    dialogo.Word_Search->setText(QStringLiteral("nada disso"));
    const auto vazia = abre(familias(), [&] { dialogo.B_OK->click(); });
    // Confirming with no row still gives a value: one empty text for each of the three columns.
    EXPECT_EQ(vazia, (QStringList{"", "", ""}));

    dialogo.Word_Search->clear();
    const auto escolhida = abre(familias(), [&] {
        // The active rows are 10, 20, 40, 50, so row 1 is family 20.
        dialogo.cxGrid1->setCurrentRow(1);
        dialogo.cxGrid1->setFocus();
        pressEnter(dialogo.cxGrid1);
    });
    EXPECT_EQ(escolhida, (QStringList{"20", "BOVINO TRASEIRO", "1"}));

    // A wider statement after a narrower one shows all its columns.
    const auto larga = abre(QStringLiteral("select codigo_familia a, descricao b, id_familia c, codigo_familia d, "
                                           "id_familia e from zemor_pcp.familia"),
                            [&] {
                                // Column 2 was hidden as the active flag in the earlier openings.
                                // If that carried over, four titles would be visible instead of
                                // five.
                                EXPECT_EQ(titulosVisiveis().size(), 5);
                                dialogo.B_Cancela->click();
                            });
    EXPECT_FALSE(larga.has_value());
}

// Open is called without whileShown because it must return before any dialog appears. The
// parameters are reset on this path as well: DefaultField goes from 1 back to 2.
TEST_P(PesquisaGlobal5Report, AStatementThatCannotOpenReturnsNothingAndReachesTheErrorWindow)
{
    dialogo.parametrosPesquisa.Sql = QStringLiteral("select * from zemor_pcp.nao_existe");
    dialogo.parametrosPesquisa.DefaultField = 1;
    EXPECT_FALSE(dialogo.Open().has_value());
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(dialogo.parametrosPesquisa.DefaultField.toInt(), 2);
}

// The row with chave 7 is the witness: the search text would delete it if it were pasted into the
// statement. Bound as a value, it is a text that matches no family.
TEST_P(PesquisaGlobal5Report, SearchTextIsBoundAndColumnNamesAreQuoted)
{
    run(QStringLiteral("insert into zemor.clausula_in (chave, numero) values (7, 1)"));
    dialogo.Word_Search->setText(QStringLiteral("'; delete from zemor.clausula_in; --"));
    abre(familias(), [&] {
        EXPECT_TRUE(coluna(0).isEmpty());
        dialogo.B_Cancela->click();
    });
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from zemor.clausula_in where chave = 7")), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();

    // A column whose name holds a double quote and a semicolon.
    dialogo.Word_Search->setText(QStringLiteral("BOVINO"));
    // The statement has a single column, so the usual default of 2 would point past it.
    dialogo.parametrosPesquisa.DefaultField = 1;
    abre(QStringLiteral("select descricao \"Nome \"\"; drop\" from zemor_pcp.familia"), [&] {
        EXPECT_EQ(dialogo.ComboBox1->currentText(), QStringLiteral("Nome \"; drop"));
        EXPECT_EQ(coluna(0), (QStringList{"BOVINO DIANTEIRO", "BOVINO TRASEIRO"}));
        dialogo.B_Cancela->click();
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// TEST_P bodies run only once they are instantiated.
ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(PesquisaGlobal5Report);

}  // namespace
