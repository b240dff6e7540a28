/*
 * Writes a whole number with the application's thousand separator, leaving the minus sign out of
 * the grouping.
 */
#include "zemor/forms/whole_number_text.h"

#include "zemor/app/format_settings.h"

namespace zemor::forms {

QString wholeNumberText(qlonglong value)
{
    // Negating as unsigned also works for the smallest value, whose positive counterpart does not
    // fit in qlonglong.
    const QString digits = QString::number(value < 0 ? -static_cast<qulonglong>(value) : value);
    QString text;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // For 1234567 the separator goes in before positions 1 and 4, where 6 and 3 digits remain.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += app::formatSettings().thousandSeparator;
        text += digits[i];
    }
    return value < 0 ? u'-' + text : text;
}

}  // namespace zemor::forms
