/*
 * Writes a laid-out page model as plain text, one line per item, in the model's page and item
 * order. An item on the first page might read "1 | 10.0,20.5 50.0x4.2 | text | total | 99".
 */
#include "zemor/report/renderers.h"

namespace zemor::report {

namespace {

// QString::number() ignores the locale, so the decimal mark is a point: 12.34 gives "12.3".
QString mm(double v)
{
    return QString::number(v, 'f', 1);
}

QString kindName(const PageItem& item)
{
    switch (item.kind) {
    case ItemKind::Text: return QStringLiteral("text");
    case ItemKind::Line: return QStringLiteral("line");
    case ItemKind::Rect: return QStringLiteral("rect");
    case ItemKind::CheckBox: return QStringLiteral("check");
    }
    return {};
}

QString itemText(const PageItem& item)
{
    switch (item.kind) {
    // A line break is written as a backslash and an n, which keeps the item on one output line.
    case ItemKind::Text: return QString(item.text).replace(u'\n', QStringLiteral("\\n"));
    case ItemKind::Rect: return QColor::fromRgba(item.color).name();
    case ItemKind::CheckBox: return item.checked ? QStringLiteral("[x]") : QStringLiteral("[ ]");
    case ItemKind::Line: break;
    }
    return {};
}

}  // namespace

QString dumpPageModel(const PageModel& model)
{
    // A text printed smaller than its element's size shows the size it got.
    auto fitted = [&model](const PageItem& item) {
        return item.fitted ? QStringLiteral(" {%1pt}").arg(model.fonts.at(item.font).points) : QString();
    };
    QString out;
    for (int p = 0; p < model.pageCount(); ++p) {
        for (const PageItem& item : model.pages[static_cast<size_t>(p)].items) {
            const QRectF& r = item.rect;
            // The second arg() call fills its markers in one pass, so a "%1" inside an item's text
            // stays as it is.
            out += QStringLiteral("%1 | %2,%3 %4x%5 | %6 | %7 | %8%9\n")
                       .arg(p + 1)
                       .arg(mm(r.x()), mm(r.y()), mm(r.width()), mm(r.height()), kindName(item), item.name,
                            itemText(item), fitted(item));
        }
    }
    return out;
}

}  // namespace zemor::report
