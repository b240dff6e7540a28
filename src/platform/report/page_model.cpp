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

}  // namespace zemor::report
