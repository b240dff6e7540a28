/*
 * Serves one filled page model to drawing, printing and hit testing. The filler given at
 * construction runs on the first call to pages(), which keeps its result; later calls get that
 * same model, so the figures and the printout come from one set of pages. A failing filler leaves
 * nothing kept, and the next call tries again.
 */
#include "zemor/forms/report_document.h"

#include <QPrinter>

#include "zemor/forms/print_setup.h"
#include "zemor/forms/printer_output.h"
#include "zemor/report/renderers.h"

namespace zemor::forms {

namespace {
constexpr double kImageDpi = 96.0;
}

// The report is captured by reference and read when the pages are first needed, so it must still
// exist then. The options are moved into the filler.
ReportDocument::ReportDocument(report::Report& report, report::FillOptions options)
    : paginas_([&report, options = std::move(options)] { return report::fill(report, options); })
{
}

ReportDocument::ReportDocument(std::function<report::PageModel()> paginas) : paginas_(std::move(paginas)) {}

const report::PageModel& ReportDocument::pages()
{
    if (!pages_) pages_ = paginas_();
    return *pages_;
}

void ReportDocument::generate()
{
    pages();
}

int ReportDocument::pageCount()
{
    return pages().pageCount();
}

QSizeF ReportDocument::pageSizeMm(int)
{
    return pages().paperSize;
}

QImage ReportDocument::renderPage(int pageIndex, double pixelsPerMm)
{
    // Pixels per millimetre times 25.4 gives pixels per inch, and dividing by 96 gives the zoom:
    // 7.56 pixels per mm comes to about 2.0.
    return report::renderPageImage(pages(), pageIndex, pixelsPerMm * 25.4 / kImageDpi, kImageDpi);
}

bool ReportDocument::print(QWidget* parent)
{
    const report::PageModel& model = pages();
    QPrinter printer(QPrinter::HighResolution);
    printer.setFromTo(1, model.pageCount());
    // Declining the printer ends here with false, before anything is printed.
    if (!choosePrinter(printer, parent)) return false;
    printPages(model, printer);
    return true;
}

const report::PageItem* ReportDocument::itemAt(int pageIndex, QPointF mm)
{
    return pages().itemAt(pageIndex, mm);
}

// The pointers lead into the kept model, so they must not outlive this document. A page index out
// of range gives an empty list.
std::vector<const report::PageItem*> ReportDocument::textItems(int pageIndex)
{
    std::vector<const report::PageItem*> items;
    if (pageIndex < 0 || pageIndex >= pageCount()) return items;
    for (const report::PageItem& item : pages().pages[static_cast<size_t>(pageIndex)].items)
        if (item.kind == report::ItemKind::Text && !item.text.isEmpty()) items.push_back(&item);
    return items;
}

}  // namespace zemor::forms
