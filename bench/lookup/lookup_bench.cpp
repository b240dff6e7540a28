// Timing program, not a test: the lookups over 100,000 rows. For each engine
// (SQLite; PostgreSQL when ZEMOR_TEST_PG_URL is set) it times opening the
// report-filter lookup until it shows (its first search included), a
// "Contendo" search, an in-memory title sort, and the title sort of
// TF_PesquisaGlobal5, which re-runs the query.
// Usage: lookup_bench [rows, default 100000]

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>
#include <memory>

#include "zemor/app/format_settings.h"
#include "zemor/db/connection.h"
#include "zemor/db/database.h"
#include "zemor/db/query.h"
#include "zemor/forms/query_grid.h"
#include "zemor/lookup/pesquisa_global5.h"
#include "zemor/lookup/pesquisa_global5_report.h"
#include "zemor/test/fresh_database.h"
#include "zemor/test/modal_watch.h"

using namespace zemor;
using test::Backend;

namespace {

// Fills a product table and drives two lookup dialogs over the same select, printing how long each
// takes to show, sort and, for the first, search. The dialogs are modal, so the work on them runs
// in callbacks while the opening call is still waiting, and each callback must end by cancelling
// its dialog. Results come back through captured local variables, which are read once the opening
// call has returned. Each engine gets its own fresh database.
const QString kProdutos =
    QStringLiteral("select codigo \"Código\", descricao \"Descrição\", peso \"Peso\", ativo from zemor.produto_bench");

// One prepared insert is bound again for each row, inside a single transaction, which spares a
// commit per row. Row i = 9 becomes code 10, 'ALCATRA 9 KG', 10.009, active.
void fill(db::Database& database, int rows)
{
    db::Connection& c = database.connection();
    c.exec(QStringLiteral("create table zemor.produto_bench (codigo integer, descricao varchar(60), "
                          "peso numeric(12,3), ativo integer)"));
    c.begin();
    db::Query insert(database.databaseName());
    insert.setSql(QStringLiteral("insert into zemor.produto_bench values (:c, :d, :p, :a)"));
    // Eight cuts in rotation: of 100,000 rows 12,500 are PICANHA. Every tenth row is inactive,
    // which leaves 90,000 active rows, 10,000 of them PICANHA.
    const char* cortes[] = {"PICANHA", "ALCATRA", "FRALDINHA", "ACÉM", "MÚSCULO", "COSTELA", "CUPIM", "LAGARTO"};
    for (int i = 0; i < rows; ++i) {
        insert.bindInt(QStringLiteral("c"), i + 1);
        insert.bindText(QStringLiteral("d"),
                        QStringLiteral("%1 %2 KG").arg(QString::fromUtf8(cortes[i % 8])).arg(i % 997));
        insert.bindNumber(QStringLiteral("p"), 10.0 + (i % 1000) / 1000.0);
        insert.bindInt(QStringLiteral("a"), i % 10 == 0 ? 0 : 1);
        insert.execute();
    }
    c.commit();
}

double ms(QElapsedTimer& t)
{
    // Reads without restarting the timer; 1,500,000 ns give 1.5.
    return t.nsecsElapsed() / 1e6;
}

// Runs `open`, and `whileShown` once the dialog is up; returns the time from
// the call to the dialog being shown.
double timeToShow(const std::function<void()>& open, const std::function<void()>& whileShown)
{
    QElapsedTimer t;
    // Stays -1 if the callback is never reached, which tells a dialog that did not show from a
    // fast one.
    double shown = -1;
    t.start();
    whileModal(open, [&](QWidget*) {
        // Taken before whileShown runs, so the sorting and searching done there do not count as
        // opening time.
        shown = ms(t);
        whileShown();
    });
    return shown;
}

void run(Backend backend, int rows)
{
    test::FreshDatabase fresh(backend);
    db::Database database(db::moduleDatabaseName());
    database.setParams({QStringLiteral("SERVER NAME=") + fresh.url()});
    fill(database, rows);
    const char* engine = backend == Backend::SQLite ? "SQLite" : "PostgreSQL";

    lookup::TF_PesquisaGlobal5Report relatorio;
    relatorio.parametrosPesquisa.Sql = kProdutos;
    relatorio.Word_Search->clear();
    double busca = 0, ordem = 0;
    const auto usar = [&] {
        // Read before the search below, which changes the row count; the printed line needs both
        // numbers.
        const int listadas = relatorio.Query->rowCount();
        QElapsedTimer t;
        t.start();
        relatorio.cxGrid1->sortByColumn(1, Qt::DescendingOrder);
        ordem = ms(t);
        // The restart keeps the sort out of the search time; setting the text is counted with the
        // search.
        t.restart();
        relatorio.Word_Search->setText(QStringLiteral("picanha"));
        relatorio.pesquisa();
        busca = ms(t);
        std::printf("%-10s  report lookup: %d rows, %d active listed and sorted, %d found\n", engine, rows, listadas,
                    relatorio.Query->rowCount());
        // Cancelling ends the modal call. Without it Open would keep waiting and timeToShow would
        // not return.
        relatorio.B_Cancela->click();
    };
    const double abre = timeToShow([&] { relatorio.Open(); }, usar);
    std::printf("%-10s  report lookup: open %.0f ms, title sort in memory %.0f ms, search %.0f ms\n", engine, abre,
                ordem, busca);

    lookup::TF_PesquisaGlobal5 global5;
    global5.Word_Search->clear();
    double ordemConsulta = 0;
    const double abre5 = timeToShow([&] { global5.Open(kProdutos, 1, 2, 3, lookup::pgStyle::pgWordSearch, {}); },
                                    [&] {
                                        QElapsedTimer t;
                                        t.start();
                                        // Emitting the signal stands in for a click on the title.
                                        // A directly connected slot runs before emit returns, so
                                        // the reading on the next line includes it.
                                        emit global5.DBGrid1->titleClicked(1);
                                        ordemConsulta = ms(t);
                                        global5.B_Cancela->click();
                                    });
    std::printf("%-10s  TF_PesquisaGlobal5: open %.0f ms, title sort by the query %.0f ms\n", engine, abre5,
                ordemConsulta);
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is built, so this has to come first. A
    // value set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app::setFormatSettings(app::FormatSettings::brazilian());
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    // An exception from either engine ends the program with status 1; lines already printed for
    // SQLite remain.
    try {
        run(Backend::SQLite, rows);
        if (!qEnvironmentVariableIsEmpty("ZEMOR_TEST_PG_URL")) run(Backend::PostgreSQL, rows);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lookup_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
