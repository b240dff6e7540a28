#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <vector>

#include "zemor/report/layout.h"

namespace zemor::report {

enum class ItemKind : quint8 { Text, Line, Rect, CheckBox };

// One positioned mark on a page. Rectangles are millimetres from the paper's
// top-left corner; a line runs from rect.topLeft() to rect.bottomRight().
struct PageItem {
    ItemKind kind = ItemKind::Text;
    Align align = Align::Left;
    bool checked = false;
    bool fitted = false;      // printed smaller (or cut) to fit its box
    quint8 pageVariable = 0;  // set while pages are numbered
    quint16 font = 0;         // index into PageModel::fonts
    QRgb color = 0xff000000;
    float lineWidth = 0.75f;  // points
    QRectF rect;
    QString name;    // the layout element it came from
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

    int pageCount() const { return static_cast<int>(pages.size()); }
    // Items of a page whose element name is `name`, in print order.
    std::vector<const PageItem*> find(int page, const QString& name) const;
    // Text items of the whole document named `name`, in print order.
    QStringList texts(const QString& name) const;
};

}  // namespace zemor::report
