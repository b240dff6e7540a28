#pragma once

#include <QString>

namespace zemor::forms {

// A whole number with the module's thousands separator ("1.234").
QString wholeNumberText(qlonglong value);

}  // namespace zemor::forms
