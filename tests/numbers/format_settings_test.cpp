#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

#include "zemor/numbers/format_settings.h"

using zemor::numbers::FormatSettings;

TEST(ShortDateFormat, TakesTheLocalesSeparatorAndKeepsTheSlashWhenItHasNone)
{
    const struct {
        const char* locale;
        const char* date;  // 15 December 2026
    } cases[] = {
        {"C", "15/12/2026"},                               // "d MMM yyyy": blanks are no separator
        {"POSIX", "15/12/2026"},                           // the same locale under its other name
        {"pt_BR", "15/12/2026"}, {"en_US", "15/12/2026"},  // the order stays day, month, year
        {"de_DE", "15.12.2026"}, {"nl_NL", "15-12-2026"}, {"ko_KR", "15.12.2026"},  // "yy. M. d."
        {"ar_EG", "15/12/2026"},                                                    // direction marks around the slash
        {"bg_BG", "15.12.2026"},                                                    // quoted text after the date
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const QString format = FormatSettings::shortDateFormatFor(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(QDate(2026, 12, 15).toString(format), QString::fromLatin1(c.date));
    }
}
