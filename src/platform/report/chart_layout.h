#pragma once

#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

#include "zemor/numbers/format_settings.h"
#include "zemor/report/chart.h"
#include "zemor/report/layout.h"
#include "zemor/report/page_model.h"

namespace zemor::report {

// One mark of a laid-out chart, in millimetres from the chart's top-left
// corner. `role` names what it is ("barra", "referencia", "faixa", "ponto",
// "fora", "nota", "categoria", "eixo", "legenda", "titulo", and for labelled
// stacked bars "divisa" and "rotulo"); a bar, a
// reference, a point or a band carries its figure in `value`.
struct ChartMark {
    ItemKind kind = ItemKind::Rect;
    QRectF rect;
    QRgb color = 0xff000000;
    float lineWidth = 0.5f;
    QString text;
    Align align = Align::Left;
    double points = 6.0;
    bool bold = false;
    QString role;
    QVariant value;
};

using TextWidth = std::function<double(const QString& text, double points, bool bold)>;

// The marks of a chart of the given type in a box of `size`.
std::vector<ChartMark> layoutChart(const ChartData& data, ChartType type, const QSizeF& size,
                                   const numbers::FormatSettings& formats, const TextWidth& textWidth);

}  // namespace zemor::report
