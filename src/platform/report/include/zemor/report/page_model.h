#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <vector>

#include "zemor/report/layout.h"

namespace zemor::report {

enum class ItemKind : quint8 { Text, Line, Rect, CheckBox };

// What a page-number item shows; patched once the document's pages are known.
enum PageVariable : quint8 { NoVariable = 0, PageNumberVariable, PageCountVariable, PageNofMVariable };

// Where a printed item came from: the walk of a data source that printed it
// (an index into PageModel::dataSets; -1 for none, e.g. a page header), the
// row the source stood on, and the band: a group's header or footer carries
// the group's level (0 outermost), every other band -1.
struct ItemSource {
    qint32 dataSet = -1;
    qint32 row = -1;
    BandKind band = BandKind::Detail;
    qint8 groupLevel = -1;

    bool known() const { return dataSet >= 0 && row >= 0; }
};

// One walk of a data source by the fill: the main report's source once, a
// sub-report's each time the sub-report prints (`run` counts them from 0 per
// source, so run k of a source is its k-th opening in print order).
struct DataSetRun {
    QString pipeline;
    int run = 0;
};

// One positioned mark on a page. Rectangles are millimetres from the paper's
// top-left corner; a line runs from rect.topLeft() to rect.bottomRight().
struct PageItem {
    ItemKind kind = ItemKind::Text;
    Align align = Align::Left;
    bool checked = false;
    bool fitted = false;      // printed smaller (or cut) to fit its box
    quint8 pageVariable = NoVariable;  // a PageVariable: the item is re-patched by numberPages()
    quint16 font = 0;         // index into PageModel::fonts
    ItemSource source;
    QRgb color = 0xff000000;
    float lineWidth = 0.75f;  // points
    QRectF rect;
    QString name;    // the layout element it came from
    QString field;   // the column a data or sum field printed; empty for the rest
    QString text;    // as printed
    QVariant value;  // the value before formatting (data and sum fields)
};

struct Page {
    std::vector<PageItem> items;
};

struct PageModel {
    QSizeF paperSize;  // mm, as oriented
    bool landscape = false;
    std::vector<FontSpec> fonts;
    std::vector<Page> pages;
    std::vector<DataSetRun> dataSets;  // what ItemSource::dataSet indexes


    int pageCount() const { return static_cast<int>(pages.size()); }
    // Items of a page whose element name is `name`, in print order.
    std::vector<const PageItem*> find(int page, const QString& name) const;
    // Text items of the whole document named `name`, in print order.
    QStringList texts(const QString& name) const;
    // The text item printed at `point` (mm from the paper's top-left corner)
    // of a page, the last drawn first; nullptr where there is none.
    const PageItem* itemAt(int page, QPointF point) const;
};

// Puts the pages of `more` after those of `document`, their fonts merged into
// the document's. Page numbers are left as they were: call numberPages() on the
// whole. Throws std::invalid_argument when the paper differs (an empty model
// has no paper and is taken as it is).
void appendPages(PageModel& document, PageModel more);

// Patches every page-number item of the document for its place in the whole:
// the page's number, the page count, or `pageNofMFormat` ("%1", "%2") filled.
void numberPages(PageModel& document, const QString& pageNofMFormat);

}  // namespace zemor::report
