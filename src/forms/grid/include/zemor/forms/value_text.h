#pragma once

#include <QString>
#include <QVariant>

namespace zemor::forms {

// A value as the grids show it and the lookups hand it to their callers:
// null gives an empty text, dates the module's short date format (with the
// time when it is not midnight), numbers the module's decimal separator.
QString valueText(const QVariant& value);

}  // namespace zemor::forms
