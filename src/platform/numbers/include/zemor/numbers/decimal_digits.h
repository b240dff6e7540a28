#pragma once

#include <QString>

namespace zemor::numbers {

// Rounds a non-negative number written as its integer and fraction digits to
// `places` fraction digits, a half away from zero on the decimal value (the
// rule of the database's NUMBER). A carry may lengthen `integerDigits`;
// `fractionDigits` is left at most `places` long (never padded).
void roundHalfAwayFromZero(QString& integerDigits, QString& fractionDigits, int places);

}  // namespace zemor::numbers
