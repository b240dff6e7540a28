/*
 * Works out where a page's text leaves ink and which items' ink collides. The constructor builds
 * one metrics object per font of the model, in the model's order, so an item's font index also
 * picks its metrics. of() turns an item into its glyph box in millimetres, and overlaps() compares
 * those boxes within one page.
 */
#include "zemor/report/text_ink.h"

#include <algorithm>

#include "zemor/report/fonts.h"

namespace zemor::report {

namespace {
constexpr double Dpi = 1200.0;
constexpr double PixelsPerMm = Dpi / 25.4;
}  // namespace

TextInk::TextInk(const PageModel& model) : model_(model), device_(1, 1, QImage::Format_RGB32)
{
    // 1200 / 0.0254 rounds to 47244. The resolution must be set before the metrics are built,
    // since they take it from the device.
    const int dotsPerMeter = qRound(Dpi / 0.0254);
    device_.setDotsPerMeterX(dotsPerMeter);
    device_.setDotsPerMeterY(dotsPerMeter);
    for (const FontSpec& font : model_.fonts)
        metrics_.push_back(std::make_unique<QFontMetricsF>(makeFont(font), &device_));
}

QRectF TextInk::of(const PageItem& item)
{
    if (item.kind != ItemKind::Text || item.text.isEmpty()) return {};
    const QFontMetricsF& m = *metrics_.at(item.font);
    const double advance = m.horizontalAdvance(item.text);
    const double left = item.rect.left() * PixelsPerMm;
    const double right = item.rect.right() * PixelsPerMm;
    double x = left;
    if (item.align == Align::Right) x = right - advance;
    if (item.align == Align::Center) x = (left + right) / 2.0 - advance / 2.0;
    // The glyph box is relative to the baseline, which lies one ascent below the item's top.
    const double baseline = item.rect.top() * PixelsPerMm + m.ascent();
    const QRectF glyphs = m.tightBoundingRect(item.text).translated(x, baseline);
    return {glyphs.x() / PixelsPerMm, glyphs.y() / PixelsPerMm, glyphs.width() / PixelsPerMm,
            glyphs.height() / PixelsPerMm};
}

std::vector<std::pair<const PageItem*, const PageItem*>> TextInk::overlaps(int page, double toleranceMm)
{
    std::vector<std::pair<QRectF, const PageItem*>> inked;
    for (const PageItem& item : model_.pages.at(static_cast<size_t>(page)).items) {
        const QRectF r = of(item);
        if (!r.isEmpty()) inked.emplace_back(r, &item);
    }
    std::sort(inked.begin(), inked.end(), [](const auto& a, const auto& b) { return a.first.top() < b.first.top(); });
    std::vector<std::pair<const PageItem*, const PageItem*>> found;
    for (size_t i = 0; i < inked.size(); ++i) {
        // The boxes are sorted by top, so the scan can stop at the first one that starts too low.
        // With a bottom of 10.0 and a tolerance of 0.2, a box starting at 9.9 ends it.
        for (size_t j = i + 1; j < inked.size() && inked[j].first.top() < inked[i].first.bottom() - toleranceMm; ++j) {
            const QRectF shared = inked[i].first.intersected(inked[j].first);
            if (shared.width() > toleranceMm && shared.height() > toleranceMm)
                found.emplace_back(inked[i].second, inked[j].second);
        }
    }
    return found;
}

}  // namespace zemor::report
