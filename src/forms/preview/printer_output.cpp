/*
 * Paints a page model on a printer the caller has set up, one page after another through a single
 * QPainter, and reports printer failures as ReportError.
 */
#include "zemor/forms/printer_output.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

#include "zemor/report/renderers.h"
#include "zemor/report/report.h"

namespace zemor::forms {

using report::ReportError;

void printPages(const report::PageModel& model, QPrinter& printer)
{
    printer.setFullPage(true);  // page model positions are from the paper's corner
    printer.setPageLayout(report::pageLayoutOf(model));
    int first = 1;
    int last = model.pageCount();
    // Of 10 pages, a range of 8 to 20 prints 8 to 10; an end of 0 means the last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    // An empty model or a range past the end leaves before any job is started.
    if (first > last) return;
    QPainter painter;
    if (!painter.begin(&printer)) throw ReportError(QStringLiteral("Não foi possível iniciar a impressão"));
    // At 600 dpi this is about 23.6 units per millimetre.
    const double unitsPerMm = printer.logicalDpiX() / 25.4;
    for (int page = first; page <= last; ++page) {
        // begin() has already opened the first sheet, so only later pages ask for a new one.
        if (page > first && !printer.newPage()) {
            // What was sent so far is not the report: cancel rather than let it print.
            printer.abort();
            painter.end();
            throw ReportError(QStringLiteral("A impressora recusou a página %1; a impressão foi cancelada.").arg(page));
        }
        report::paintPage(painter, model, page - 1, unitsPerMm);
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw ReportError(QStringLiteral("A impressora não concluiu a impressão."));
}

}  // namespace zemor::forms
