// Renders the preview, the error window, the inconsistency list, the bare
// report-form base, the lookup dialogs, and the deboning-yield form with the
// preview of its report to PNG files, on the offscreen platform, over a small
// SQLite database with the demo plant.

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <functional>
#include <stdexcept>

#include "inconsistencia_rows.h"
#include "zemor/app/format_settings.h"
#include "zemor/db/database.h"
#include "zemor/db/error.h"
#include "zemor/db/session.h"
#include "zemor/db/query.h"
#include "zemor/desossa/u_rrendimento_desossa.h"
#include "zemor/forms/erro.h"
#include "zemor/forms/preview.h"
#include "zemor/forms/print_form5.h"
#include "zemor/forms/processar_contabilizacao_inconsistencia.h"
#include "zemor/forms/report_document.h"
#include "zemor/forms/query_grid.h"
#include "zemor/host/demo_plant.h"
#include "zemor/host/schema.h"
#include "zemor/lookup/pesquisa_global5.h"
#include "zemor/lookup/pesquisa_global5_report.h"
#include "zemor/widgets/numedit.h"
#include "zemor/lookup/pesquisa_multipla_selecao.h"
#include "zemor/host/server_routines.h"

namespace {

// Grabs the first modal window that `open` shows, then closes it.
void grabModal(const QString& file, const std::function<void()>& open)
{
    // Queued before open() blocks in the modal loop. The 100 ms leave room for the 50 ms timers
    // that some callers start to prepare the window, and closing the window lets open() return.
    QTimer::singleShot(100, [file] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        if (!modal->grab().save(file)) std::fprintf(stderr, "screens: cannot write %s\n", qPrintable(file));
        modal->close();
    });
    open();
}

// The lookups as the report form opens them, over the demo plant.
void grabLookups(const QString& out)
{
    using namespace zemor::lookup;
    TF_PesquisaGlobal5Report familias;
    // The second part of the union adds a row with code 0 for all families, and ordering by the
    // first column puts it ahead of the positive codes.
    familias.parametrosPesquisa.Sql = QStringLiteral(
        "select f.codigo_familia \"Código Família\", f.descricao \"Descrição\", f.ativo from zemor_pcp.familia f "
        "union select 0, '<Todas>', 0 from dual order by 1");
    // Fires inside the modal loop before the 100 ms capture, so the picture shows the list after
    // the click.
    QTimer::singleShot(50, [&] { familias.chkInativos->click(); });
    grabModal(out + QStringLiteral("/pesquisa_global5_report.png"), [&] { familias.Open(); });

    TF_PesquisaMultiplaSelecao ordens;
    QTimer::singleShot(50, [&] {
        auto* grid = ordens.cxGrid1->model();
        // Ticks rows through the model, as a user would in the first column, so that the picture
        // shows chosen and unchosen rows together.
        for (int row : {1, 2, 4}) grid->setData(grid->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    });
    grabModal(out + QStringLiteral("/pesquisa_multipla_selecao.png"), [&] {
        ordens.Open(QStringLiteral("select t.id_tabela_pcp \"Ordem de Produção\", t.descricao \"Descrição\", "
                                   "t.data_programacao \"Data Programação\" from zemor_pcp.tabela_pcp t"),
                    1, 2, 3, QStringLiteral("Ordem de Produção"));
    });

    TF_PesquisaGlobal5 lotes;
    grabModal(out + QStringLiteral("/pesquisa_global5.png"), [&] {
        lotes.Open(QStringLiteral("select l.numero_lote \"Nº Lote\", l.descricao \"Descrição\" "
                                  "from zemor_pcp.parametro_lote l join zemor_pcp.familia_lote fl "
                                  "on l.id_parametro_lote = fl.id_parametro_lote "
                                  "union select 0, '<Todos>' from dual"),
                   1, 2, 3, pgStyle::pgWordSearch, {});
    });
}

// Grabs the window of type T once it is the active modal window (the run
// before it takes a while), then closes it.
template <typename T>
void grabModalOf(const QString& file, const std::function<void()>& open)
{
    // Checks every 50 ms instead of once, because the time until the window appears depends on the
    // run before it. Other modal windows fail the cast and are left alone.
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (modal == nullptr || !modal->isVisible()) return;
        // Stopped before the window is grabbed and closed, so that a further tick cannot capture
        // it a second time.
        watch.stop();
        if (!modal->grab().save(file)) std::fprintf(stderr, "screens: cannot write %s\n", qPrintable(file));
        modal->close();
    });
    watch.start();
    open();
}

// The deboning-yield form filled in for the plant's last week and one family,
// then the preview of its report.
void grabReportForm(const QString& out, const QDate& endDate)
{
    // The result is not read. The query is opened for the effect of the function that it calls.
    zemor::db::Query empresa;
    empresa.setSql(QStringLiteral("select zemor_set_empresa(1) from dual"));
    empresa.open();
    zemor::db::Query familia;
    familia.setSql(QStringLiteral("select min(codigo_familia) from zemor_pcp.familia where ativo = 1"));
    familia.open();

    zemor::desossa::TF_RRendimentoDesossa form;
    form.show();
    // Six days back gives seven days with both ends included: an end on 15 March starts the period
    // on 9 March.
    form.dtMovimento->setDate(endDate.addDays(-6));
    form.dtMovimentoFinal->setDate(endDate);
    form.nedtFamilia->setValue(familia.value(0).toDouble());
    // Setting the value from code does not move the focus, so the handler for leaving the field is
    // called by hand.
    form.nedtFamiliaExit();
    form.ckQuebrarPorLinhaAbate->setChecked(true);
    if (!form.grab().save(out + QStringLiteral("/rendimento_desossa.png")))
        std::fprintf(stderr, "screens: cannot write the form's picture\n");
    // The click blocks while the report runs and its preview is open. The watching timer closes
    // the preview, which brings control back here.
    grabModalOf<zemor::forms::TF_Preview>(out + QStringLiteral("/rendimento_desossa_preview.png"),
                                          [&] { form.B_Visualiza->click(); });
    form.close();
}

void fillSampleRows()
{
    const QDateTime day(QDate(2024, 3, 11), QTime(0, 0));
    const char* rows[][2] = {
        {"NFE", "Conta contábil de estoque não cadastrada para o produto 10234 (PICANHA RESFRIADA)."},
        {"NFE", "Centro de custo 410 inativo na data do lançamento."},
        {"CTE", "Histórico padrão 77 sem conta de contrapartida."},
        {"NFS", "Período contábil de 03/2024 fechado para a empresa 1."},
    };
    qlonglong id = 1;
    for (const auto& row : rows) {
        // Row 1 is stamped 01:00 on 11 March and row 4 04:00, so the order by time matches the
        // order by id.
        insertInconsistencia(QStringLiteral("zemor_fis.inconsistencia_contabilizacao"), id, 1, day.addSecs(3600 * id),
                             QString::fromUtf8(row[0]), QString::fromUtf8(row[1]));
        ++id;
    }
    // Ids run on from 5 to 84, all on the next day. The text is repeated one to four times in
    // turn, so item 4 has it four times and item 5 once again, which gives rows of different
    // lengths.
    for (int i = 0; i < 80; ++i)
        insertInconsistencia(
            QStringLiteral("zemor_fis.inconsistencia_contabilizacao"), id++, 1, day.addDays(1), QStringLiteral("NFE"),
            QStringLiteral("Item %1 da nota sem classificação fiscal. ").arg(i + 1).repeated(i % 4 + 1));
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when QApplication is constructed, so this must come first. A platform
    // chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screens");
    QDir().mkpath(out);
    zemor::app::setFormatSettings(zemor::app::FormatSettings::brazilian());

    try {
        zemor::host::installServerRoutines();
        QTemporaryDir folder;
        auto& session = zemor::db::Session::defaultSession();
        const auto handle = session.openConnection(QStringLiteral("sqlite:%1?create=1").arg(folder.path()));
        zemor::host::createHostSchema(*session.connectionFor(handle));
        zemor::host::PlantOptions plant;
        // A fixed date instead of today keeps the dates in the pictures the same from run to run.
        // The report form below takes its period from it.
        plant.endDate = QDate(2024, 3, 15);
        zemor::host::generatePlant(*session.connectionFor(handle), plant);
        zemor::db::Database database(QStringLiteral("Data_Base"));
        database.attachHandle(handle);
        fillSampleRows();

        {
            zemor::forms::TF_ProcessarContabilizacaoInconsistencia form;
            form.resize(900, 420);
            grabModal(out + QStringLiteral("/inconsistencias.png"), [&] { form.exec(); });

            // Built from the report that the form holds, after the form's own window has closed.
            // The form stays in this scope until the preview is done.
            zemor::forms::ReportDocument list(*form.Relatorio);
            zemor::forms::TF_Preview preview;
            grabModal(out + QStringLiteral("/preview.png"), [&] { preview.Execute(list); });
        }

        zemor::forms::TF_Print_Form5 relatorio;
        grabModal(out + QStringLiteral("/relatorio_base.png"), [&] { relatorio.exec(); });

        grabLookups(out);
        grabReportForm(out, plant.endDate);

        zemor::forms::TF_Erro erro;
        grabModal(out + QStringLiteral("/erro.png"), [&] {
            // A raw message as PostgreSQL words it, given without a parent window, to show how the
            // error window presents it.
            erro.Translate(nullptr, zemor::db::DbError(QStringLiteral(
                                        "ERROR: duplicate key value violates unique constraint \"produto_pkey\"")));
        });
        // The database object lives until the end of the block, so it gives up the handle before
        // the session closes that connection.
        database.detachHandle();
        session.closeConnection(handle);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "screens: %s\n", e.what());
        return 1;
    }
    std::printf("screens: written to %s\n", qPrintable(out));
    return 0;
}
