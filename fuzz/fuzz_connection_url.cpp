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
// any password option, when each appears once (a shorter or repeated text
// may show up elsewhere by chance).
QStringList secretsIn(const QString& url)
{
    static const QRegularExpression userPassword(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://[^:@/?#]*:([^@/?#]{3,})@"));
    static const QRegularExpression passwordOption(QStringLiteral("[?&][a-z]*password=([^&#]{3,})"));
    QStringList secrets;
    if (const auto m = userPassword.match(url); m.hasMatch()) secrets << m.captured(1);
    for (auto it = passwordOption.globalMatch(url); it.hasNext();) secrets << it.next().captured(1);
    QStringList once;
    for (const QString& s : secrets)
        if (url.count(s) == 1) once << s;
    return once;
}

void mustNotShow(const QString& text, const QStringList& secrets)
{
    for (const QString& s : secrets)
        if (text.contains(s)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString url = fuzzText(data, size);
    const QStringList secrets = secretsIn(url);
    mustNotShow(urlWithoutPassword(url), secrets);
    try {
        if (ConnectionUrl::engineOf(url) == Engine::SQLite) {
            parseSqliteUrl(url);
            return 0;
        }
        const PostgresTarget target = parsePostgresUrl(url);
        if (!target.options.contains(QStringLiteral("connect_timeout="))) std::abort();
    } catch (const DbError& e) {
        mustNotShow(e.message(), secrets);
    }
    return 0;
}
