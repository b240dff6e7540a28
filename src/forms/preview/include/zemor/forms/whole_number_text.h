#pragma once

#include <QString>

namespace zemor::forms {

// A whole number with the module's thousands separator ("1.234").
QString wholeNumberText(qlonglong value);
// Reads such a text back, with or without separators; false when it is no number.
bool parseWholeNumber(const QString& text, qlonglong* value);

}  // namespace zemor::forms
