/*
 * Turns chart data into a flat list of rectangles, lines and texts in millimetres, later marks
 * lying over earlier ones. layoutChart sets aside strips for title, notes, category names and
 * legend, and valueScale fits the value axis to what is left. Grid, bands, and bars or lines are
 * then placed through that one scale, followed by captions, axes and legend. The helpers build
 * single marks or append to the shared vector, and text widths come from the caller's function.
 */
#include "chart_layout.h"

#include <algorithm>
#include <cmath>

#include "zemor/report/picture.h"

namespace zemor::report {

namespace {

constexpr double titleHeight = 5.0;
constexpr double notesHeight = 4.0;
constexpr double categoryHeight = 4.5;
constexpr double legendHeight = 5.0;
constexpr double axisWidth = 12.0;
constexpr QRgb black = 0xff000000;
constexpr QRgb gridGrey = 0xffc8c8c8;
constexpr QRgb bandGrey = 0xffe0e0e0;
constexpr QRgb referenceGrey = 0xff808080;

// A step of 1, 2 or 5 times a power of ten, about a fifth of the span.
double niceStep(double span)
{
    // The span must be positive for the logarithm; valueScale widens a flat range before calling.
    // A span of 12 gives raw 2.4 and power 1, so the step is 5.
    const double raw = span / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0})
        if (raw <= m * power) return m * power;
    // Reached when raw lies above five times the power: a span of 37 gives 7.4 and so a step of
    // 10.
    return 10.0 * power;
}

// Maps a value to a height on the page. Page y grows downwards, so low sits at bottom and high at
// top: with low 0, high 10, top 10 and bottom 60, the value 4 lands at 40. High must differ from
// low.
struct Scale {
    double low = 0, high = 1, step = 1;
    double top = 0, bottom = 1;
    double y(double v) const { return bottom - (v - low) / (high - low) * (bottom - top); }
};

// Collects the figures that will be drawn, widens their range as the chart type needs, and rounds
// both ends outwards to whole steps so that grid lines fall on the ends of the axis.
Scale valueScale(const ChartData& d, ChartType type, double top, double bottom)
{
    std::vector<double> all;
    const auto take = [&all](const std::optional<double>& v) {
        if (v && std::isfinite(*v)) all.push_back(*v);
    };
    for (qsizetype c = 0; c < d.categories.size(); ++c) {
        double up = 0, down = 0;
        for (const ChartSeries& s : d.series) {
            // A series shorter than the category list counts as having no value there.
            const std::optional<double> v = size_t(c) < s.values.size() ? s.values[size_t(c)] : std::nullopt;
            if (!v) continue;
            // A stacked bar reaches as far as its sums, not its single figures, and each sign
            // piles up on its own side of zero: 3, 4 and -2 give up 7 and down -2.
            if (d.stacked && type == ChartType::Bars)
                (*v >= 0 ? up : down) += *v;
            else
                take(v);
        }
        if (d.stacked && type == ChartType::Bars) {
            all.push_back(up);
            all.push_back(down);
        }
    }
    // Reference and band limits count too, otherwise they could fall outside the plot.
    for (const auto* list : {&d.reference, &d.bandLow, &d.bandHigh})
        for (const auto& v : *list) take(v);
    Scale s;
    s.top = top;
    s.bottom = bottom;
    double low = all.empty() ? 0.0 : *std::min_element(all.begin(), all.end());
    double high = all.empty() ? 1.0 : *std::max_element(all.begin(), all.end());
    // Bars start at zero: a bar's length is its figure.
    if (type == ChartType::Bars) {
        low = std::min(low, 0.0);
        high = std::max(high, 0.0);
    }
    // Equal values would leave no span to divide by: lines that are all 7 get the range 6 to 8.
    if (high - low < 1e-9) {
        low -= 1.0;
        high += 1.0;
    }
    // Five per cent on each side keeps the points of a line chart off the edges of the plot.
    if (type == ChartType::Lines) {
        const double pad = (high - low) * 0.05;
        low -= pad;
        high += pad;
    }
    s.step = niceStep(high - low);
    // The small tolerance keeps an end that already is a multiple of the step from moving a whole
    // step through floating-point error. Bars from 0 to 37 with step 10 end at 40.
    s.low = std::floor(low / s.step + 1e-9) * s.step;
    s.high = std::ceil(high / s.step - 1e-9) * s.step;
    return s;
}

std::optional<double> at(const std::vector<std::optional<double>>& values, qsizetype i)
{
    return size_t(i) < values.size() ? values[size_t(i)] : std::nullopt;
}

// Normalized because a bar is given from its start value to its end value, which for a positive
// figure runs up the page and has a negative height.
ChartMark rect(const QRectF& r, QRgb color, const QString& role, const QVariant& value = {})
{
    ChartMark m;
    m.kind = ItemKind::Rect;
    m.rect = r.normalized();
    m.color = color;
    m.role = role;
    m.value = value;
    return m;
}

ChartMark line(QPointF from, QPointF to, QRgb color, float width, const QString& role, const QVariant& value = {})
{
    ChartMark m;
    m.kind = ItemKind::Line;
    // Not normalized: the rectangle carries the two end points, and its width or height may be
    // negative. A line from (0, 10) to (5, 4) has height -6; normalizing it would flip its slope.
    m.rect = QRectF(from, to);
    m.color = color;
    m.lineWidth = width;
    m.role = role;
    m.value = value;
    return m;
}

ChartMark text(const QRectF& r, const QString& t, Align align, double points, const QString& role, bool bold = false)
{
    ChartMark m;
    m.kind = ItemKind::Text;
    m.rect = r;
    m.text = t;
    m.align = align;
    m.points = points;
    m.bold = bold;
    m.role = role;
    return m;
}

// A cross over a point: what marks it, not its colour.
void cross(std::vector<ChartMark>& marks, QPointF c, double half, const QVariant& value)
{
    marks.push_back(
        line(c + QPointF(-half, -half), c + QPointF(half, half), black, 1.0f, QStringLiteral("fora"), value));
    marks.push_back(
        line(c + QPointF(-half, half), c + QPointF(half, -half), black, 1.0f, QStringLiteral("fora"), value));
}

// Inside a stacked bar's segment: its series and figure, or the figure alone,
// or nothing when the segment is too thin or too narrow for either.
void segmentLabel(std::vector<ChartMark>& marks, const QRectF& box, const QString& name, const QString& figure,
                  const TextWidth& width)
{
    constexpr double points = 6.0, height = 3.0, padding = 1.0;
    if (box.height() < height) return;
    const QString full = name.isEmpty() ? figure : name + u' ' + figure;
    // Measured at the same size and weight as the text is drawn in. A box 10 wide takes the full
    // label up to a width of 9, then tries the figure alone.
    const QString shown = width(full, points, false) + padding <= box.width()     ? full
                          : width(figure, points, false) + padding <= box.width() ? figure
                                                                                  : QString();
    if (shown.isEmpty()) return;
    marks.push_back(text(QRectF(box.x(), box.center().y() - height / 2.0, box.width(), height), shown, Align::Center,
                         points, QStringLiteral("rotulo")));
}

void legend(std::vector<ChartMark>& marks, const ChartData& d, ChartType type, double x, double y,
            const TextWidth& width)
{
    // Places one swatch and its name, then moves x on for the next entry; an empty name takes no
    // room. A name 12 wide starts 5 after the swatch, gets a box of 12.5, and the next entry
    // begins at 21.5.
    const auto entry = [&](const QString& name, auto&& swatch) {
        if (name.isEmpty()) return;
        swatch(x, y + 1.0);
        x += 5.0;
        const double w = width(name, 6.0, false) + 0.5;
        marks.push_back(text(QRectF(x, y, w, 3.0), name, Align::Left, 6.0, QStringLiteral("legenda")));
        x += w + 4.0;
    };
    for (const ChartSeries& s : d.series)
        entry(s.name, [&](double sx, double sy) {
            if (type == ChartType::Bars)
                marks.push_back(rect(QRectF(sx, sy, 4.0, 2.5), s.color.rgba(), QStringLiteral("legenda")));
            else
                marks.push_back(
                    line({sx, sy + 1.25}, {sx + 4.0, sy + 1.25}, s.color.rgba(), 1.0f, QStringLiteral("legenda")));
        });
    // The swatch repeats the look of the reference in the plot: a thick black line over bars, a
    // thin grey one in a line chart.
    entry(d.referenceName, [&](double sx, double sy) {
        marks.push_back(line({sx, sy + 1.25}, {sx + 4.0, sy + 1.25}, type == ChartType::Bars ? black : referenceGrey,
                             type == ChartType::Bars ? 2.0f : 1.0f, QStringLiteral("legenda")));
    });
    entry(d.bandName, [&](double sx, double sy) {
        marks.push_back(rect(QRectF(sx, sy, 4.0, 2.5), bandGrey, QStringLiteral("legenda")));
    });
    entry(d.flaggedName, [&](double sx, double sy) {
        const QPointF c(sx + 2.0, sy + 1.25);
        marks.push_back(line(c + QPointF(-1.2, -1.2), c + QPointF(1.2, 1.2), black, 1.0f, QStringLiteral("legenda")));
        marks.push_back(line(c + QPointF(-1.2, 1.2), c + QPointF(1.2, -1.2), black, 1.0f, QStringLiteral("legenda")));
    });
}

}  // namespace

std::vector<ChartMark> layoutChart(const ChartData& d, ChartType type, const QSizeF& size,
                                   const numbers::FormatSettings& formats, const TextWidth& textWidth)
{
    std::vector<ChartMark> marks;
    // An empty title or an empty list of notes gives its strip to the plot. With both present the
    // plot begins at 5 + 4 + 1 = 10.
    const double titleH = d.title.isEmpty() ? 0.0 : titleHeight;
    const double notesH = d.notes.isEmpty() ? 0.0 : notesHeight;
    const double left = axisWidth, right = size.width() - 1.0;
    const double bottom = size.height() - legendHeight - categoryHeight;
    const Scale s = valueScale(d, type, titleH + notesH + 1.0, bottom);
    // At least one slot, so a chart without categories does not divide by zero and still gets its
    // axes.
    const qsizetype n = std::max<qsizetype>(1, d.categories.size());
    // A chart 100 wide has 99 - 12 = 87 for its slots, or 29 each for three categories.
    const double slot = (right - left) / double(n);

    if (!d.title.isEmpty())
        marks.push_back(
            text(QRectF(0, 0, size.width(), titleH), d.title, Align::Center, 8.0, QStringLiteral("titulo"), true));

    // Value axis: grid lines and their figures.
    for (double t = s.low; t <= s.high + s.step * 1e-6; t += s.step) {
        // Adding the step again and again gathers rounding error; the margin in the loop's bound
        // keeps the topmost grid line from being lost.
        const double y = s.y(t);
        marks.push_back(line({left, y}, {right, y}, gridGrey, 0.25f, QStringLiteral("eixo")));
        marks.push_back(text(QRectF(0, y - 1.5, left - 1.0, 3.0), formatPicture(d.axisPicture, t, formats),
                             Align::Right, 5.5, QStringLiteral("eixo")));
    }

    // Bands first: everything else is drawn over them.
    for (qsizetype c = 0; c < d.categories.size(); ++c) {
        const auto low = at(d.bandLow, c), high = at(d.bandHigh, c);
        // A band needs both limits; a category with only one is left without.
        if (!low || !high) continue;
        // Clipped to the plot. As y grows downwards, the larger y bounds the upper edge and the
        // smaller one the base.
        const double top = std::max(s.top, s.y(*high)), base = std::min(s.bottom, s.y(*low));
        marks.push_back(rect(QRectF(left + double(c) * slot, top, slot, base - top), bandGrey, QStringLiteral("faixa"),
                             QVariantList{*low, *high}));
    }

    if (type == ChartType::Bars) {
        const double groupWidth = slot * 0.7;
        // Stacked segments share the full group width, while bars side by side divide it: a slot
        // of 29 has a group of 20.3, so two series get 10.15 each.
        const double barWidth = d.stacked || d.series.empty() ? groupWidth : groupWidth / double(d.series.size());
        for (qsizetype c = 0; c < d.categories.size(); ++c) {
            const double x0 = left + double(c) * slot + (slot - groupWidth) / 2.0;
            double up = 0, down = 0;
            for (size_t k = 0; k < d.series.size(); ++k) {
                const auto v = at(d.series[k].values, c);
                if (!v) continue;
                double from = 0;
                if (d.stacked) {
                    // The reference advances the pile of the figure's own sign, matching the sums
                    // in valueScale: 3, 4 and -2 are drawn from 0 to 3, 3 to 7 and 0 to -2.
                    double& edge = *v >= 0 ? up : down;
                    from = edge;
                    edge += *v;
                }
                const double x = d.stacked ? x0 : x0 + double(k) * barWidth;
                // Trimming 0.15 from each side leaves a gap of 0.3 between neighbouring bars.
                const QRectF box(QPointF(x + 0.15, s.y(from)), QPointF(x + barWidth - 0.15, s.y(from + *v)));
                marks.push_back(rect(box, d.series[k].color.rgba(), QStringLiteral("barra"), *v));
                if (d.stacked && d.labelSegments) {
                    // The outer end of the segment, where the dividing line separates it from the
                    // next one whatever their colours.
                    const double edge = s.y(from + *v);
                    marks.push_back(line({box.left(), edge}, {box.right(), edge}, black, 0.3f, QStringLiteral("divisa")));
                    // Normalized here as well, since segmentLabel compares the height, which is
                    // negative in the raw box of a positive figure.
                    segmentLabel(marks, box.normalized(), d.series[k].name,
                                 formatPicture(d.segmentPicture, *v, formats), textWidth);
                }
            }
            // Added after the category's bars so that it lies over them, and reaching 1 beyond the
            // group on both sides.
            if (const auto r = at(d.reference, c))
                marks.push_back(line({x0 - 1.0, s.y(*r)}, {x0 + groupWidth + 1.0, s.y(*r)}, black, 2.0f,
                                     QStringLiteral("referencia"), *r));
        }
    } else {
        // Points stand in the middle of their slot: with slots of 29 the first is at 12 + 14.5 =
        // 26.5.
        const auto x = [&](qsizetype c) { return left + (double(c) + 0.5) * slot; };
        for (qsizetype c = 1; c < d.categories.size(); ++c) {
            // Each piece joins a category to the one before it, so a missing reference leaves a
            // gap on both of its sides.
            const auto a = at(d.reference, c - 1), b = at(d.reference, c);
            if (a && b)
                marks.push_back(
                    line({x(c - 1), s.y(*a)}, {x(c), s.y(*b)}, referenceGrey, 1.0f, QStringLiteral("referencia"), *b));
        }
        for (size_t k = 0; k < d.series.size(); ++k) {
            const ChartSeries& serie = d.series[k];
            // The previous point of this series, empty at the start and after a missing value. The
            // figures 5, none, 7 thus give two separate points and no line across the gap.
            std::optional<QPointF> before;
            for (qsizetype c = 0; c < d.categories.size(); ++c) {
                const auto v = at(serie.values, c);
                if (!v) {
                    before.reset();
                    continue;
                }
                const QPointF p(x(c), s.y(*v));
                if (before) marks.push_back(line(*before, p, serie.color.rgba(), 1.0f, QStringLiteral("linha")));
                marks.push_back(rect(QRectF(p - QPointF(0.7, 0.7), QSizeF(1.4, 1.4)), serie.color.rgba(),
                                     QStringLiteral("ponto"), *v));
                // The flags are one per category and mark the first series only; the list may be
                // shorter than the categories.
                if (k == 0 && size_t(c) < d.flagged.size() && d.flagged[size_t(c)]) cross(marks, p, 1.6, *v);
                before = p;
            }
        }
    }

    for (qsizetype c = 0; c < d.categories.size(); ++c) {
        const QRectF column(left + double(c) * slot, 0, slot, 0);
        // The notes may be fewer than the categories.
        if (c < d.notes.size() && !d.notes[c].isEmpty())
            marks.push_back(
                text(QRectF(column.x(), titleH, slot, notesH), d.notes[c], Align::Center, 6.0, QStringLiteral("nota")));
        marks.push_back(text(QRectF(column.x(), bottom + 0.8, slot, categoryHeight - 0.8), d.categories[c],
                             Align::Center, 6.0, QStringLiteral("categoria")));
    }
    // The axes follow the data so that bars and bands do not cover them.
    marks.push_back(line({left, s.top}, {left, bottom}, black, 0.5f, QStringLiteral("eixo")));
    // The horizontal axis stands at zero where the scale contains it, otherwise at the nearer end:
    // a scale from 20 to 40 has it at 20, along the bottom.
    marks.push_back(line({left, s.y(std::clamp(0.0, s.low, s.high))}, {right, s.y(std::clamp(0.0, s.low, s.high))},
                         black, 0.5f, QStringLiteral("eixo")));
    legend(marks, d, type, left, size.height() - legendHeight + 1.0, textWidth);
    return marks;
}

}  // namespace zemor::report
