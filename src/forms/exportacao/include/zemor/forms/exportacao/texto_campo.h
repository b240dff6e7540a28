#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

#include "zemor/app/format_settings.h"
#include "zemor/db/field.h"

namespace zemor::forms {

// A field's value as text, in the module's formats: integers in digits,
// numbers to 15 significant digits with the module's decimal separator and
// no thousands separator, dates in the short date format, date-times with
// " hh:mm:ss" when the time of day is not midnight, null as empty text.
QString textoCampo(const QVariant& valor, db::FieldType tipo,
                   const app::FormatSettings& formatos = app::formatSettings());

// Text that a spreadsheet would run as a formula (it begins with "=", "+",
// "-", "@", a tab or a carriage return) with an apostrophe in front, so that
// it is shown as the text it is. Text that is a plain number ("-5", "+1.5")
// cannot run and stays as it is.
QString semFormula(const QString& texto);

// A date or date-time value as a date-time (a date at midnight).
QDateTime dataHoraDoCampo(const QVariant& valor);

// Text that reads as a number in the module's format: optional sign, digits,
// the module's decimal separator, an optional exponent; spaces around are
// allowed, thousands separators are not.
std::optional<double> numeroDoTexto(const QString& texto, const app::FormatSettings& formatos = app::formatSettings());

// Text that reads as a date in the module's short date format, with or
// without a time of day ("hh:mm" or "hh:mm:ss").
std::optional<QDateTime> dataDoTexto(const QString& texto, const app::FormatSettings& formatos = app::formatSettings());

}  // namespace zemor::forms
