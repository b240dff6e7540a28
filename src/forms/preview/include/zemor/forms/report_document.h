#pragma once

#include <functional>
#include <optional>

#include "zemor/forms/module_fill_options.h"
#include "zemor/forms/preview_report.h"
#include "zemor/report/fill.h"
#include "zemor/report/page_model.h"
#include "zemor/report/report.h"

namespace zemor::forms {

// A report of the report engine as the preview and the printer see it: the
// fill runs once, when the first page is wanted, and its pages are kept. It
// prints with the module's formats unless told otherwise.
class ReportDocument : public PreviewReport {
public:
    explicit ReportDocument(report::Report& report, report::FillOptions options = moduleFillOptions());
    // A document whose pages come from elsewhere (a report followed by pages
    // of its own, for one): `paginas` is called once, when the first page is wanted.
    explicit ReportDocument(std::function<report::PageModel()> paginas);

    void generate() override;
    int pageCount() override;
    QSizeF pageSizeMm(int pageIndex) override;
    QImage renderPage(int pageIndex, double pixelsPerMm) override;
    bool print(QWidget* parent) override;
    const report::PageItem* itemAt(int pageIndex, QPointF mm) override;
    std::vector<const report::PageItem*> textItems(int pageIndex) override;

    // Fills again on the next use (the data changed).
    void reset() { pages_.reset(); }
    const report::PageModel& pages();

private:
    std::function<report::PageModel()> paginas_;
    std::optional<report::PageModel> pages_;
};

}  // namespace zemor::forms
