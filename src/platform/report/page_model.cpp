/*
 * Looks up page items by name, joins page models and fills in page numbers. Items refer to fonts
 * by index into their own model's table, so joining has to renumber them. numberPages counts the
 * pages it finds, so it belongs after the last appendPages.
 */
#include "zemor/report/page_model.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace zemor::report {

// The pointers lead into this model's items and go stale when those are changed. A page out of
// range, negative ones included, throws std::out_of_range.
std::vector<const PageItem*> PageModel::find(int page, const QString& name) const
{
    std::vector<const PageItem*> found;
    for (const auto& item : pages.at(static_cast<size_t>(page)).items)
        if (item.name == name) found.push_back(&item);
    return found;
}

QStringList PageModel::texts(const QString& name) const
{
    QStringList found;
    for (const auto& page : pages)
        for (const auto& item : page.items)
            if (item.kind == ItemKind::Text && item.name == name) found << item.text;
    return found;
}

void appendPages(PageModel& document, PageModel more)
{
    if (more.pages.empty()) return;
    // A document with neither pages nor fonts takes everything over, paper size included, without
    // the check below.
    if (document.pages.empty() && document.fonts.empty()) {
        document = std::move(more);
        return;
    }
    if (document.paperSize != more.paperSize || document.landscape != more.landscape)
        throw std::invalid_argument("appendPages: the pages are on another paper");
    // Maps font numbers of the added model to those of the document: fonts A, B joined with B, C
    // give {1, 2}, so an item's 0 becomes 1.
    std::vector<quint16> fontIndex;
    fontIndex.reserve(more.fonts.size());
    for (const FontSpec& font : more.fonts) {
        auto found = std::find(document.fonts.begin(), document.fonts.end(), font);
        if (found == document.fonts.end()) found = document.fonts.insert(document.fonts.end(), font);
        fontIndex.push_back(static_cast<quint16>(found - document.fonts.begin()));
    }
    for (Page& page : more.pages) {
        for (PageItem& item : page.items)
            if (item.font < fontIndex.size()) item.font = fontIndex[item.font];
        document.pages.push_back(std::move(page));
    }
}

void numberPages(PageModel& document, const QString& pageNofMFormat)
{
    const int count = document.pageCount();
    for (int i = 0; i < count; ++i) {
        for (PageItem& item : document.pages[static_cast<size_t>(i)].items) {
            switch (item.pageVariable) {
            case PageNumberVariable:
                item.text = QString::number(i + 1);
                item.value = i + 1;
                break;
            case PageCountVariable:
                item.text = QString::number(count);
                item.value = count;
                break;
            case PageNofMVariable:
                // With a format such as "%1 / %2", the second of five pages reads "2 / 5", while
                // value holds just 2.
                item.text = pageNofMFormat.arg(i + 1).arg(count);
                item.value = i + 1;
                break;
            default: break;
            }
        }
    }
}

}  // namespace zemor::report
