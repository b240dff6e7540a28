#pragma once

#include <QImage>
#include <QPointF>
#include <QSizeF>

#include <vector>

class QWidget;

namespace zemor::report {
struct PageItem;
}

namespace zemor::forms {

// What the preview window shows: a report that can generate its pages, draw
// one page at a given scale and print itself. Report forms hand one of these
// to TF_Preview::Execute; an adapter over the report engine lives next to it.
class PreviewReport {
public:
    virtual ~PreviewReport() = default;

    // Generates the report through to its devices, so that every page exists
    // and pageCount() is final. Throws on failure.
    virtual void generate() = 0;

    // Pages available now (generates as much as needed to show the first one).
    virtual int pageCount() = 0;

    // Size of a page (0-based) in millimetres.
    virtual QSizeF pageSizeMm(int pageIndex) = 0;

    // One page (0-based) drawn at the given scale (device pixels per millimetre).
    virtual QImage renderPage(int pageIndex, double pixelsPerMm) = 0;

    // The report's own print dialogue and printer output. Returns false when
    // the user cancelled; throws when printing failed.
    virtual bool print(QWidget* parent) = 0;

    // The item printed at a point of a page (millimetres from the paper's
    // top-left corner), for a report that knows its items; none by default.
    virtual const report::PageItem* itemAt(int pageIndex, QPointF mm)
    {
        (void)pageIndex;
        (void)mm;
        return nullptr;
    }

    // The text items of a page in drawing order, for a report that knows its
    // items; none by default.
    virtual std::vector<const report::PageItem*> textItems(int pageIndex)
    {
        (void)pageIndex;
        return {};
    }
};

}  // namespace zemor::forms
