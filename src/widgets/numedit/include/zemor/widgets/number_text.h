#pragma once

#include <QChar>
#include <QString>

namespace zemor::widgets {

// The value with exactly `decimals` digits after the decimal separator,
// rounded half away from zero on its shortest decimal form (no binary
// artefacts), no thousands separators, a minus sign when negative.
QString fixedPointText(double value, int decimals, QChar decimalSeparator);

// As fixedPointText, with thousands separators in the integer part when asked.
QString displayNumberText(double value, int decimals, bool showSeparator, QChar decimalSeparator,
                          QChar thousandSeparator);

// Reads a number from whatever the text holds: its digits and its first
// decimal separator, everything else skipped; a leading "-" makes it negative.
// Never fails: a text without digits reads as 0, a fraction too small for a
// double as 0, and a number too big for one as infinity (out of every range).
double parseNumberText(const QString& text, QChar decimalSeparator);

}  // namespace zemor::widgets
