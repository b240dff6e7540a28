#include "zemor/report/page_model.h"

#include <QStringList>

namespace zemor::report {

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

const PageItem* PageModel::itemAt(int page, QPointF point) const
{
    if (page < 0 || page >= pageCount()) return nullptr;
    const auto& items = pages[static_cast<size_t>(page)].items;
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->kind == ItemKind::Text && !it->text.isEmpty() && it->rect.contains(point)) return &*it;
    return nullptr;
}

}  // namespace zemor::report
