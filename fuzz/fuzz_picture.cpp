// Display pictures: the first line is the picture, the rest a decimal number.
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "fuzz_input.h"
#include "zemor/report/picture.h"

using namespace zemor::report;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzzText(data, size);
    const qsizetype newline = text.indexOf(QLatin1Char('\n'));
    const QString pictureText = newline < 0 ? text : text.left(newline);
    // Input with no line break still reaches the formatting code, with this negative,
    // grouped-length number in place of the missing second line.
    const QString numberText = newline < 0 ? QStringLiteral("-1234567.125") : text.mid(newline + 1);

    Picture picture;
    try {
        picture = Picture::parse(pictureText);
    } catch (const PictureError&) {
        // A refused picture is an accepted outcome. Only PictureError is caught here, so another
        // exception type escapes and counts as a crash.
        return 0;
    }
    const zemor::numbers::FormatSettings locale = zemor::numbers::FormatSettings::brazilian();
    try {
        const Decimal value = Decimal::fromString(numberText);
        picture.format(value, locale);
        formatPlain(value, locale);
        const double asDouble = value.toDouble();
        // Text that parsed as a Decimal has to convert to a finite double; infinity or NaN aborts
        // the run.
        if (!std::isfinite(asDouble)) std::abort();
        picture.format(asDouble, locale);
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
