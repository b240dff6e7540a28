#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zemor::report {

enum class ChartType { Bars, Lines };

// What a chart element shows. The layout fixes the chart's box and type
// ("chart": "bars" or "lines"); code hands it the figures before it prints
// (Element::chartData, in a before-print handler, as it sets a caption). The
// fill lays the chart out into the page model's own marks (filled rectangles,
// lines, texts), so it prints as vector graphics the same everywhere, and a
// page dump shows each bar's height. Nothing carries meaning by colour alone:
// series differ in grey and are named in the legend, the reference is a
// thick tick, points outside the band wear a cross, notes are signed texts.
struct ChartSeries {
    QString name;                               // in the legend
    std::vector<std::optional<double>> values;  // one per category; empty: nothing drawn there
    QColor color = QColor(0x60, 0x60, 0x60);    // bar fill, or line
};

struct ChartData {
    QString title;
    QStringList categories;  // along the horizontal axis
    // Bars: side by side per category, or one stacked bar (`stacked`).
    // Lines: one line each, a marker on every point.
    std::vector<ChartSeries> series;
    bool stacked = false;
    // Per category: a reference value (a standard), a thick tick across the
    // category's bars; for lines, a thinner grey line through the categories.
    std::vector<std::optional<double>> reference;
    QString referenceName;
    // Per category: a band behind the points (a control band), low and high.
    std::vector<std::optional<double>> bandLow;
    std::vector<std::optional<double>> bandHigh;
    QString bandName;
    // Per category: the first line's point is marked with a cross.
    std::vector<bool> flagged;
    QString flaggedName;
    // Per category: a short text over the category (a signed change, say).
    QStringList notes;
    // The value axis's labels, in the fill's number formats.
    QString axisPicture = QStringLiteral("0.0");
    // Stacked bars: thin lines part the segments, and a segment tall enough
    // names its series and figure (in `segmentPicture`) inside it -- or the
    // figure alone when the name does not fit -- so that the greys need not.
    bool labelSegments = false;
    QString segmentPicture = QStringLiteral("0.0");
};

}  // namespace zemor::report
