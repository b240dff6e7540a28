#pragma once

#include <QChar>
#include <QString>

namespace zemor::numbers {

// The module's one plain text of a number, where no display picture applies
// (grid cells, exported text fields, counts):
//
// numberText: the shortest text of the value at 15 significant digits, in
// exponent form only where that is shorter (below 1e-4, from 1e15 on), with
// the given decimal separator and no thousands separator. Zero, negative
// zero included, is "0": a value that rounds to nothing never shows a sign.
QString numberText(double value, QChar decimalSeparator);

// A whole number with the thousands separator between groups of three
// digits: 1234567 -> "1.234.567".
QString wholeNumberText(qlonglong value, QChar thousandSeparator);

}  // namespace zemor::numbers
