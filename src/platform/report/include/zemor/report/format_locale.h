#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

namespace zemor::report {

// The separators and date pattern a report prints with. Formatting never
// reads the process locale by itself: callers pass one of these.
struct FormatLocale {
    QChar decimalPoint = u'.';
    QChar groupSeparator = u',';
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");

    static FormatLocale brazilian();
    static FormatLocale fromLocale(const QLocale& locale);
};

}  // namespace zemor::report
