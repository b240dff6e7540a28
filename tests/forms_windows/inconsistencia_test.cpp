/*
 * Checks the form that lists recorded accounting inconsistencies: its grid, its footer, the
 * company line and the printed list. The form loads its data as it is constructed, so each test
 * inserts rows and sets the company first. The printed list is examined in two ways, as the page
 * model that fill makes and as text taken from a PDF. Errors raised by a button click go to the
 * application's exception handler, which the fixture points at a list of messages.
 */
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include "inconsistencia_rows.h"
#include "zemor/app/application.h"
#include "zemor/app/format_settings.h"
#include "zemor/forms/print_setup.h"
#include "zemor/forms/processar_contabilizacao_inconsistencia.h"
#include "zemor/report/fill.h"
#include "zemor/test/host_database_test.h"

using zemor::forms::TF_ProcessarContabilizacaoInconsistencia;

namespace {

const QString kRecorded = QStringLiteral("zemor_fis.inconsistencia_contabilizacao");
const QDateTime kDay(QDate(2024, 3, 11), QTime(0, 0));

class InconsistenciaFormTest : public zemor::test::HostDatabaseTest {
protected:
    void SetUp() override
    {
        HostDatabaseTest::SetUp();
        attachDatabase();
        zemor::app::setFormatSettings(zemor::app::FormatSettings::brazilian());
        // A failing print is reported here and not thrown to the test, so tests look at errors
        // after a click.
        zemor::app::Application::instance().setExceptionHandler(
            [this](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    }
    void TearDown() override
    {
        // The chooser of the printing test refers to that test's local variables, and the handler
        // to this fixture, so both are removed before they go away.
        zemor::forms::setPrinterChooser({});
        zemor::app::Application::instance().setExceptionHandler({});
        HostDatabaseTest::TearDown();
    }

    static QString cell(TF_ProcessarContabilizacaoInconsistencia& form, int row, int column)
    {
        return form.cxGrid1DBTableView1->model()->index(row, column).data().toString();
    }

    QStringList errors;
};

TEST_P(InconsistenciaFormTest, GridShowsTheFirst250CharactersAndThePrintedListTheWholeText)
{
    const QString description = longDescription();
    // Goes straight into the recorded table, the one the form reads.
    insertInconsistencia(kRecorded, 1, 3, kDay, QStringLiteral("NFE"), description);
    TF_ProcessarContabilizacaoInconsistencia form;

    QAbstractItemModel* grid = form.cxGrid1DBTableView1->model();
    QStringList headings;
    for (int c = 0; c < grid->columnCount(); ++c) headings << grid->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headings, (QStringList{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
    EXPECT_EQ(cell(form, 0, 0), QStringLiteral("3"));
    EXPECT_EQ(cell(form, 0, 1), QStringLiteral("11/03/2024"));
    EXPECT_EQ(cell(form, 0, 2), QStringLiteral("1001"));
    // The text has 307 characters, so the cut at 250 drops the closing word that the printed list
    // must still contain.
    EXPECT_EQ(cell(form, 0, 5), description.left(250));

    const zemor::report::PageModel pages = zemor::report::fill(*form.Relatorio);
    // The pieces are joined first, since a long description may be spread over more than one.
    const QString printed = pages.texts(QStringLiteral("ppDBDescricaoErro")).join(u' ');
    EXPECT_TRUE(printed.contains(QStringLiteral("FIMDOTEXTO"))) << printed.toStdString();
    EXPECT_EQ(pages.texts(QStringLiteral("ppDBData")), QStringList{QStringLiteral("11/03/2024")});
    // No company set in the session: every company.
    EXPECT_EQ(pages.texts(QStringLiteral("pplbEmpresa")), QStringList{QStringLiteral("<Todas>")});
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Both ends of the period are today's date, whatever the dates of the rows: this one is from
    // March 2024.
    EXPECT_EQ(pages.texts(QStringLiteral("pplbPeriodo")), QStringList{today + QStringLiteral(" a ") + today});
}

TEST_P(InconsistenciaFormTest, CompanyLineNamesTheCurrentCompany)
{
    connection().exec(QStringLiteral("INSERT INTO zemor_fis.empresa (codigo_empresa, razao_social) "
                                     "VALUES (7, 'Frigorífico Exemplo Ltda')"));
    zemor::db::Query empresa;
    // The query is run for its effect on the session, and its result is not read. It must come
    // before the form, which takes the company name while it is built.
    empresa.setSql(QStringLiteral("select zemor_set_empresa(7) e from dual"));
    empresa.open();
    TF_ProcessarContabilizacaoInconsistencia form;
    // The accented letter keeps its lower case; the unaccented ones are raised.
    EXPECT_EQ(form.sEmpresaContabil, QStringLiteral("FRIGORíFICO EXEMPLO LTDA"));
}

TEST_P(InconsistenciaFormTest, FooterCountsTheRowsWithThousandsSeparators)
{
    // Recorded inconsistencies belong to the connection that recorded them: the module's.
    zemor::db::Query grava;
    // The recursion counts from 1 to 1234, a number large enough to need the separator: 1.234 in
    // Brazilian format.
    grava.setSql(QStringLiteral(
        "INSERT INTO zemor_fis.inconsistencia_contabilizacao (id_inconsistencia, codigo_empresa, data, descricao_erro) "
        "WITH RECURSIVE n(i) AS (SELECT 1 FROM dual UNION ALL SELECT i + 1 FROM n WHERE i < 1234) "
        "SELECT i, 1, '2024-03-11 00:00:00', 'x' FROM n"));
    grava.execute();
    TF_ProcessarContabilizacaoInconsistencia form;
    EXPECT_EQ(form.cxGrid1DBTableView1->model()->rowCount(), 1234);
    EXPECT_EQ(form.rodapeTotal->text(), QStringLiteral("Total:1.234"));
    // The footer follows the query, so closing it brings the count back to zero without a new
    // form.
    form.Q_Inconsistencia->close();
    EXPECT_EQ(form.rodapeTotal->text(), QStringLiteral("Total:0"));
}

TEST_P(InconsistenciaFormTest, PrintsTheListAndReportsAPrinterError)
{
    insertInconsistencia(kRecorded, 1, 3, kDay, QStringLiteral("NFE"), longDescription());
    TF_ProcessarContabilizacaoInconsistencia form;
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("lista.pdf"));
    // Takes the place of the print dialogue: it directs the printer to a file, and true means go
    // on printing.
    zemor::forms::setPrinterChooser([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    form.B_Imprime->click();
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Also fails when pdftotext is not installed, because a process that never started cannot
    // finish.
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("Relação Inconsistências Contabilização")));
    EXPECT_TRUE(printed.contains(QStringLiteral("FIMDOTEXTO")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Zemor - Sistemas Corporativos - RB")));

    zemor::forms::setPrinterChooser([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The folders sem/pasta do not exist in the temporary folder, so the file cannot be
        // created and printing fails.
        printer.setOutputFileName(folder.filePath(QStringLiteral("sem/pasta/lista.pdf")));
        return true;
    });
    form.B_Imprime->click();
    // One message from the failed print; the earlier print added none, and the cancelled one below
    // must leave the count at one.
    EXPECT_EQ(errors.size(), 1);
    // The form stays usable: a cancelled print dialogue prints nothing and says nothing.
    zemor::forms::setPrinterChooser([](QPrinter&, QWidget*) { return false; });
    form.B_Imprime->click();
    EXPECT_EQ(errors.size(), 1);
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(InconsistenciaFormTest);

}  // namespace
