/*
 * Walks a layout recursively, bands, elements and subreports alike, storing raw pointers beside
 * the saved values; the destructor writes back through them, so no band or element may move or be
 * destroyed earlier.
 */
#include "layout_state.h"

namespace zemor::report {

LayoutState::LayoutState(Section& body)
{
    take(body);
}

LayoutState::~LayoutState()
{
    for (const BandState& b : bands_) b.band->visible = b.visible;
    for (ElementState& e : elements_) {
        e.element->visible = e.visible;
        e.element->checked = e.checked;
        e.element->caption = std::move(e.caption);
        e.element->sum = {};
    }
}

void LayoutState::take(Section& section)
{
    take(section.pageHeader);
    take(section.pageFooter);
    for (Group& g : section.groups) {
        take(g.header);
        take(g.footer);
    }
    take(section.detail);
    take(section.summary);
    take(section.noData);
}

void LayoutState::take(Band& band)
{
    // An absent band is skipped whole, with the subreports inside its elements.
    if (!band.present) return;
    bands_.push_back({&band, band.visible});
    for (Element& e : band.elements) {
        e.sum = {};
        elements_.push_back({&e, e.visible, e.checked, e.caption});
        if (e.subReport) take(*e.subReport);
    }
}

}  // namespace zemor::report
