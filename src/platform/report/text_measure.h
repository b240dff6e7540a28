#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "zemor/report/layout.h"

namespace zemor::report {

// Text widths in millimetres, measured at print resolution so that the fill
// and every renderer agree on where text ends.
class TextMeasure {
public:
    TextMeasure();
    double width(const FontSpec& font, const QString& text);
    double lineHeight(const FontSpec& font);
    // Greedy word wrap to `widthMm`; words longer than a line are split.
    QStringList wrap(const FontSpec& font, const QString& text, double widthMm);
    // The longest prefix of `text` that fits `widthMm`.
    QString cut(const FontSpec& font, const QString& text, double widthMm);

private:
    struct FontMeasures {
        FontSpec font;
        std::unique_ptr<QFontMetricsF> metrics;
        // A report measures the same captions and figures again and again;
        // shaping a text is the dear part of measuring it.
        QHash<QString, double> widths;
    };
    FontMeasures& measures(const FontSpec& font);
    QFontMetricsF& metrics(const FontSpec& font);

    QImage device_;
    std::vector<FontMeasures> cache_;
};

}  // namespace zemor::report
