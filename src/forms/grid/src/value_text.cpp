/*
 * Turns one value into text by its type, with dates and decimals following the shared format
 * settings.
 */
#include "zemor/forms/value_text.h"

#include <QDateTime>

#include "zemor/app/format_settings.h"
#include "zemor/numbers/number_text.h"

namespace zemor::forms {

QString valueText(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return {};
    const auto& formats = app::formatSettings();
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        const QString date = dt.date().toString(formats.shortDateFormat);
        // A time of 14:30 adds " 14:30:00" to the date, while midnight is taken as a date without
        // a time.
        return dt.time() == QTime(0, 0) ? date : date + dt.time().toString(QStringLiteral(" HH:mm:ss"));
    }
    case QMetaType::QDate: return value.toDate().toString(formats.shortDateFormat);
    case QMetaType::Double: return numbers::numberText(value.toDouble(), formats.decimalSeparator);
    default: return value.toString();
    }
}

}  // namespace zemor::forms
