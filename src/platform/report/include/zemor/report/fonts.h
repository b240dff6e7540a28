#pragma once

#include <QFont>
#include <QString>

#include "zemor/report/layout.h"

namespace zemor::report {

// The family actually drawn for a layout family: "Arial" is Liberation Sans
// (same metrics), "MS Sans Serif" the system sans-serif.
QString resolveFamily(const QString& family);
// A QFont for a layout font, sized in points. Needs a QGuiApplication.
QFont makeFont(const FontSpec& fontSpec);

}  // namespace zemor::report
