// Connection URLs: each reads strictly or fails with DbError, and neither the
// URL as shown nor any message holds a password written in it.
#include <QRegularExpression>

#include <cstdlib>

#include "connection_url.h"
#include "fuzz_input.h"
#include "zemor/db/engine.h"
#include "zemor/db/error.h"

using namespace zemor::db;

namespace {

// The secrets a reader would see in the text: the user part's password and
// any password option, when each appears once.
QStringList secretsIn(const QString& url)
{
    static const QRegularExpression userPassword(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://[^:@/?#]*:([^@/?#]{3,})@"));
    static const QRegularExpression passwordOption(QStringLiteral("[?&][a-z]*password=([^&#;]{3,})"));
    QStringList secrets;
    if (const auto m = userPassword.match(url); m.hasMatch()) secrets << m.captured(1);
    for (auto it = passwordOption.globalMatch(url); it.hasNext();) secrets << it.next().captured(1);
    QStringList once;
    for (const QString& s : secrets)
        if (url.count(s) == 1) once << s;
    return once;
}

// What a user may see of a URL: the shown form and the message of a refusal.
QString visible(const QString& url)
{
    QString text = urlWithoutPassword(url);
    try {
        if (ConnectionUrl::engineOf(url) == Engine::SQLite) {
            parseSqliteUrl(url);
        } else if (!parsePostgresUrl(url).options.contains(QStringLiteral("connect_timeout="))) {
            std::abort();
        }
    } catch (const DbError& e) {
        text += QLatin1Char('\n') + e.message();
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString url = fuzzText(data, size);
    const QString seen = visible(url);
    for (const QString& secret : secretsIn(url)) {
        if (!seen.contains(secret)) continue;
        // Shown all the same when the secret is masked: the words of a message, not the secret.
        QString masked = url;
        masked.replace(secret, QString(secret.size(), QChar(0x2591)));
        if (!visible(masked).contains(secret)) std::abort();
    }
    return 0;
}
