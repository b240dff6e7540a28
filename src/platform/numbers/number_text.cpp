/*
 * Formats numbers as text, without any locale.
 */
#include "zemor/numbers/number_text.h"

namespace zemor::numbers {

QString numberText(double value, QChar decimalSeparator)
{
    if (value == 0.0) return QStringLiteral("0");
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', decimalSeparator);
    return text;
}

QString wholeNumberText(qlonglong value, QChar thousandSeparator)
{
    // Negated as unsigned, because the lowest qlonglong has no positive counterpart.
    const QString digits = QString::number(value < 0 ? -static_cast<qulonglong>(value) : value);
    QString text;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // With seven digits, separators precede indexes 1 and 4, where six and three digits
        // remain.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += thousandSeparator;
        text += digits[i];
    }
    return value < 0 ? u'-' + text : text;
}

}  // namespace zemor::numbers
