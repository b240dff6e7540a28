// The numeric edit's text: parsing never fails; a finite value formats and
// reads back as the same rounded text.
#include <cmath>
#include <cstdlib>

#include "fuzz_input.h"
#include "zemor/widgets/number_text.h"

using namespace zemor::widgets;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const int decimals = data[0] % 8;
    const QString text = fuzzText(data + 1, size - 1);
    const QChar comma(QLatin1Char(','));
    const double value = parseNumberText(text, comma);
    if (std::isnan(value)) std::abort();
    if (!std::isfinite(value)) return 0;
    const QString fixed = fixedPointText(value, decimals, comma);
    displayNumberText(value, decimals, true, comma, QLatin1Char('.'));
    if (fixedPointText(parseNumberText(fixed, comma), decimals, comma) != fixed) std::abort();
    return 0;
}
