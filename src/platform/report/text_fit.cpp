#include "text_fit.h"

#include <cmath>

namespace zemor::report {

namespace {

constexpr double Step = 0.25;   // points: sizes snap to a quarter point
constexpr double Slack = 0.01;  // mm
const QString Ellipsis = QStringLiteral("\u2026");

bool fits(TextMeasure& measure, const FontSpec& font, const QString& text, double widthMm)
{
    return measure.width(font, text) <= widthMm + Slack;
}

}  // namespace

FittedText fitText(TextMeasure& measure, const FontSpec& font, const QString& text, double widthMm, bool numeric,
                   double floorPoints)
{
    FittedText result{text, font};
    const double natural = measure.width(font, text);
    if (text.isEmpty() || natural <= widthMm + Slack || widthMm <= 0) return result;
    result.shrunk = true;
    // Widths grow almost linearly with the size: start from the ratio, then step down.
    const double floor = numeric ? Step : std::min(floorPoints, font.points);
    double points = std::floor(font.points * widthMm / natural / Step) * Step;
    points = std::max(floor, std::min(points, font.points - Step));
    result.font.points = points;
    while (!fits(measure, result.font, text, widthMm) && result.font.points - Step >= floor) result.font.points -= Step;
    if (numeric || fits(measure, result.font, text, widthMm)) return result;
    result.elided = true;
    QString head = measure.cut(result.font, text, widthMm - measure.width(result.font, Ellipsis));
    // A list or a phrase ends at a whole word, where that keeps most of it.
    const qsizetype space = head.lastIndexOf(u' ');
    if (space > 0 && space < head.size() - 1 && space * 10 >= head.size() * 6) head.truncate(space);
    while (head.endsWith(u',') || head.endsWith(u' ')) head.chop(1);
    result.text = head + Ellipsis;
    return result;
}

}  // namespace zemor::report
