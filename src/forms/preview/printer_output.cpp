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
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    if (first > last) return;
    QPainter painter;
    if (!painter.begin(&printer)) throw ReportError(QStringLiteral("Não foi possível iniciar a impressão"));
    const double unitsPerMm = printer.logicalDpiX() / 25.4;
    for (int page = first; page <= last; ++page) {
        if (page > first) printer.newPage();
        report::paintPage(painter, model, page - 1, unitsPerMm);
    }
    painter.end();
}

}  // namespace zemor::forms
