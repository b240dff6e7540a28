/*
 * Works out how far the text of each element may reach when its box overlaps that of another text
 * on the same line. Each span starts as the element's own box, and every overlapping pair then
 * narrows one or both, depending on alignment. Narrowing uses min and max on unchanged geometry,
 * so the order of pairs does not matter.
 */
#include "fit_spans.h"

#include <algorithm>

namespace zemor::report {

namespace {

constexpr double MmPerPoint = 25.4 / 72.0;

// Text without a box width has no span to share.
bool printsText(const Element& e)
{
    switch (e.kind) {
    case ElementKind::Label:
    case ElementKind::DataField:
    case ElementKind::SumField:
    case ElementKind::SystemVariable:
    case ElementKind::Memo: return e.geometry.width() > 0;
    default: return false;
    }
}

// The height one line of the element's text takes, within its box.
std::pair<double, double> lineOf(const Element& e)
{
    // At 10 points this is about 4.06 mm; a box 3 high counts as 3, one 20 high only as its first
    // 4.06.
    const double line = e.font.points * MmPerPoint * 1.15;
    const double h = e.geometry.height() > 0 ? std::min(e.geometry.height(), line) : line;
    return {e.geometry.y(), e.geometry.y() + h};
}

bool sameLine(const Element& a, const Element& b)
{
    const auto [aTop, aBottom] = lineOf(a);
    const auto [bTop, bBottom] = lineOf(b);
    const double shared = std::min(aBottom, bBottom) - std::max(aTop, bTop);
    // Lines at 0 to 4 and 1 to 5 share 3, more than half of 4, so they collide; 0 to 4 and 3 to 7
    // do not.
    return shared > 0.5 * std::min(aBottom - aTop, bBottom - bTop);
}

// Alternatives drawn in one place: the same span, or one inside the other.
bool nested(const Element& a, const Element& b)
{
    constexpr double Slack = 0.05;
    const double al = a.geometry.left(), ar = a.geometry.right();
    const double bl = b.geometry.left(), br = b.geometry.right();
    return (al >= bl - Slack && ar <= br + Slack) || (bl >= al - Slack && br <= ar + Slack);
}

}  // namespace

void assignFitSpans(Band& band)
{
    for (Element& e : band.elements) {
        e.fitLeft = e.geometry.left();
        e.fitRight = e.geometry.right();
    }
    for (Element& a : band.elements) {
        if (!printsText(a)) continue;
        for (Element& b : band.elements) {
            if (&a == &b || !printsText(b) || b.geometry.left() <= a.geometry.left()) continue;
            // a starts left of b
            if (a.geometry.right() <= b.geometry.left() || nested(a, b) || !sameLine(a, b)) continue;
            const double from = b.geometry.left(), to = a.geometry.right();
            // Right-aligned text leaves its slack on the left, left-aligned text on the right.
            const bool bGivesWay = b.align == Align::Right;
            const bool aGivesWay = a.align == Align::Left;
            if (bGivesWay && aGivesWay) {
                // Either may: the wider box has the room to spare.
                if (a.geometry.width() >= b.geometry.width())
                    a.fitRight = std::min(a.fitRight, from);
                else
                    b.fitLeft = std::max(b.fitLeft, to);
            } else if (bGivesWay) {
                b.fitLeft = std::max(b.fitLeft, to);
            } else if (aGivesWay) {
                a.fitRight = std::min(a.fitRight, from);
            } else {
                // Neither has slack here: boxes 0 to 60 and 40 to 100 meet at 50.
                const double middle = (from + to) / 2.0;
                a.fitRight = std::min(a.fitRight, middle);
                b.fitLeft = std::max(b.fitLeft, middle);
            }
        }
    }
}

}  // namespace zemor::report
