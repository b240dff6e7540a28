#pragma once

#include <QString>

namespace zemor::db {

// Rounding on the decimal value, as a server's NUMERIC does, for a double that
// only approximates it. A double read from a weight sum or a quotient sits a few
// units of its last bit off the decimal it stands for, so an exact tie such as
// 0.0565 arrives as 0.05649999999999977. The value is first rounded to
// kSnapPlaces decimals, which drops that noise (and the 20-decimal tails of a
// server's sums of quotients), then half away from zero to `places`. A value
// that truly lies within half a unit of the tenth decimal of a tie counts as the
// tie: far below any figure the report prints.
inline constexpr int kSnapPlaces = 10;

// places in 0..kSnapPlaces; infinities and NaN come back unchanged.
double roundDecimal(double value, int places);

// The value in the picture '999.9': a blank for a positive sign or the minus
// sign before the first digit, no leading zero, right-aligned in six places,
// one decimal rounded half away from zero (0.5 -> "    .5", -5.5 -> "  -5.5").
// A value of 1000 or more is written in full (" 1234.5") where the picture
// would overflow.
QString pictureText999_9(double value);

}  // namespace zemor::db
