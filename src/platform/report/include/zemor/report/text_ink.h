#pragma once

#include <QFontMetricsF>
#include <QImage>
#include <QRectF>

#include <memory>
#include <utility>
#include <vector>

#include "zemor/report/page_model.h"

namespace zemor::report {

// Where the glyphs of a page's text items land, in millimetres from the
// paper's corner, placed as the renderers place them (aligned in the item's
// box, baseline one ascent below its top).
class TextInk {
public:
    explicit TextInk(const PageModel& model);
    QRectF of(const PageItem& item);

    // Pairs of text items of a page whose glyphs overlap by more than
    // `toleranceMm` both ways.
    std::vector<std::pair<const PageItem*, const PageItem*>> overlaps(int page, double toleranceMm = 0.05);

private:
    const PageModel& model_;
    QImage device_;
    std::vector<std::unique_ptr<QFontMetricsF>> metrics_;
};

}  // namespace zemor::report
