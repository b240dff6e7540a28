#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

namespace zemor::numbers {

// The number and date formats a number is written with: the module's
// settings, the report's printed figures and the numeric edit all take one of
// these; nothing reads the process locale by itself.
struct FormatSettings {
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");  // QDate::toString form
    QString currencySymbol = QStringLiteral("R$");            // money figures ("R$", "€", "US$")

    static FormatSettings fromLocale(const QLocale& locale);
    static FormatSettings brazilian();
    // "dd/MM/yyyy" with the locale's own date separator in place of "/":
    // the first punctuation or symbol of its short date outside quoted text.
    // A short date without one ("d MMM yyyy", blanks only) keeps "/".
    static QString shortDateFormatFor(const QLocale& locale);
};

}  // namespace zemor::numbers
