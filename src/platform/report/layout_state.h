#pragma once

#include <QString>

#include <vector>

#include "zemor/report/layout.h"

namespace zemor::report {

// What a fill and its handlers change on a layout (visibility, captions,
// check marks, running sums), taken before the fill and put back after it, so
// that every fill starts from the layout as its caller left it.
class LayoutState {
public:
    explicit LayoutState(Section& body);
    ~LayoutState();
    LayoutState(const LayoutState&) = delete;
    LayoutState& operator=(const LayoutState&) = delete;

private:
    struct ElementState {
        Element* element;
        bool visible;
        bool checked;
        QString caption;
    };
    struct BandState {
        Band* band;
        bool visible;
    };
    void take(Section& section);
    void take(Band& band);

    std::vector<ElementState> elements_;
    std::vector<BandState> bands_;
};

}  // namespace zemor::report
