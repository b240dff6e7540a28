#pragma once

#include <QString>

#include "text_measure.h"
#include "zemor/report/layout.h"

namespace zemor::report {

// Text made to fit a width. A text too wide for it prints in a smaller size,
// down to `floorPoints`; below that it is cut and ends in "…", so a reader
// sees that something is missing. A figure is never cut, since a cut figure
// reads as another figure: it gets smaller until it fits.
struct FittedText {
    QString text;
    FontSpec font;
    bool shrunk = false;
    bool elided = false;
};

FittedText fitText(TextMeasure& measure, const FontSpec& font, const QString& text, double widthMm, bool numeric,
                   double floorPoints);

}  // namespace zemor::report
