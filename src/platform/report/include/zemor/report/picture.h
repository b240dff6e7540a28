#pragma once

#include <QString>

#include <stdexcept>
#include <vector>

#include "zemor/report/decimal.h"
#include "zemor/numbers/format_settings.h"

namespace zemor::report {

class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A display picture: `0` required digit, `#` optional digit, the first `.` the
// decimal point (later ones ignored), `,` anywhere in a section turns on
// thousands separators, `;` starts the section for negative numbers, text in
// quotes and any other character is copied. Values round to the picture's last
// place, a half away from zero, on their decimal value.
class Picture {
public:
    static Picture parse(const QString& text);  // throws PictureError

    QString format(const Decimal& value, const numbers::FormatSettings& formats) const;
    QString format(double value, const numbers::FormatSettings& formats) const;
    const QString& text() const { return text_; }

private:
    struct Token {
        bool digit;
        QString literal;
    };
    struct Section {
        std::vector<Token> integerPart;
        std::vector<Token> fractionPart;
        bool thousands = false;
        int minIntegerDigits = 0;
        int places = 0;
        int minPlaces = 0;
        int integerPlaceholders = 0;
    };
    static Section parseSection(const QString& text, const QString& whole);
    static QString render(const Section& section, const QString& intDigits, const QString& fracDigits,
                          const numbers::FormatSettings& formats);
    QString formatDigits(bool negative, QString intDigits, QString fracDigits,
                         const numbers::FormatSettings& formats) const;

    QString text_;
    Section positive_;
    Section negative_;
    bool hasNegative_ = false;
};

// One-shot helpers.
QString formatPicture(const QString& picture, double value, const numbers::FormatSettings& formats);
QString formatPicture(const QString& picture, const Decimal& value, const numbers::FormatSettings& formats);
// The plain rendering of a number without picture: shortest decimal text,
// decimal separator of the formats, no thousands separators.
QString formatPlain(double value, const numbers::FormatSettings& formats);
QString formatPlain(const Decimal& value, const numbers::FormatSettings& formats);

}  // namespace zemor::report
