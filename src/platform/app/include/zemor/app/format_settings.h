#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

namespace zemor::app {

// The module's number and date formats. They start from the user's locale
// and can be pinned (tests pin Brazilian Portuguese).
struct FormatSettings {
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");  // QDate::toString form

    static FormatSettings fromLocale(const QLocale& locale);
    static FormatSettings brazilian();
};

const FormatSettings& formatSettings();
void setFormatSettings(const FormatSettings& settings);

}  // namespace zemor::app
