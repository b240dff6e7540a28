#include "connection_url.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include "zemor/db/engine.h"
#include "zemor/db/error.h"

namespace zemor::db {

namespace {

const QString sqlitePrefix = QStringLiteral("sqlite:");
const QString memoryPrefix = QStringLiteral(":memory:");

bool isPostgresScheme(const QString& url)
{
    return url.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           url.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

}  // namespace

Engine ConnectionUrl::engineOf(const QString& url)
{
    if (url.startsWith(sqlitePrefix, Qt::CaseInsensitive)) return Engine::SQLite;
    if (isPostgresScheme(url)) return Engine::PostgreSQL;
    throw DbError(QStringLiteral("URL de conexão não reconhecida: \"%1\" (use sqlite:<pasta> ou postgresql://...)")
                      .arg(urlWithoutPassword(url)));
}

SqliteTarget parseSqliteUrl(const QString& url)
{
    SqliteTarget target;
    QString rest = url.mid(sqlitePrefix.size());
    const qsizetype question = rest.lastIndexOf(QLatin1Char('?'));
    if (question >= 0) {
        const QUrlQuery query(rest.mid(question + 1));
        rest.truncate(question);
        for (const auto& [key, value] : query.queryItems()) {
            if (key.compare(QLatin1String("create"), Qt::CaseInsensitive) != 0)
                throw DbError(QStringLiteral("Opção desconhecida na URL SQLite: \"%1\"").arg(key));
            target.create =
                value == QLatin1String("1") || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        }
    }
    if (rest.startsWith(memoryPrefix)) {
        target.memory = true;
        target.memoryName = rest.mid(memoryPrefix.size());
        if (target.memoryName.isEmpty())
            throw DbError(QStringLiteral("URL SQLite em memória sem nome: \"%1\"").arg(urlWithoutPassword(url)));
    } else {
        target.folder = rest;
        if (target.folder.isEmpty())
            throw DbError(QStringLiteral("URL SQLite sem pasta: \"%1\"").arg(urlWithoutPassword(url)));
    }
    return target;
}

PostgresTarget parsePostgresUrl(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        throw DbError(QStringLiteral("URL PostgreSQL inválida: \"%1\"").arg(urlWithoutPassword(url)));
    PostgresTarget target;
    target.host = parsed.host();
    target.port = parsed.port(-1);
    target.user = parsed.userName(QUrl::FullyDecoded);
    target.password = parsed.password(QUrl::FullyDecoded);
    target.database = parsed.path(QUrl::FullyDecoded);
    if (target.database.startsWith(QLatin1Char('/'))) target.database.remove(0, 1);
    QStringList options;
    for (const auto& [key, value] : QUrlQuery(parsed).queryItems(QUrl::FullyDecoded))
        options << key + QLatin1Char('=') + value;
    target.options = options.join(QLatin1Char(';'));
    return target;
}

QString urlWithoutPassword(const QString& url)
{
    // Text, not a parse: the URLs that fail to parse are the ones that end up
    // in messages. Where the user part ends is unclear, more goes rather than less.
    QString shown = url;
    const qsizetype scheme = shown.indexOf(QLatin1String("://"));
    if (scheme >= 0) {
        const qsizetype start = scheme + 3;
        const qsizetype at = shown.lastIndexOf(u'@');
        const qsizetype colon = shown.indexOf(u':', start);
        if (at > start && colon >= 0 && colon < at) shown.remove(colon, at - colon);
    }
    static const QRegularExpression secretOption(QStringLiteral("([?&;][^=&;#]*(?:pass|pwd|senha)[^=&;#]*=)[^&;#]*"),
                                                 QRegularExpression::CaseInsensitiveOption);
    shown.replace(secretOption, QStringLiteral("\\1***"));
    return shown;
}

QString urlWithCredentials(const QString& url, const QString& user, const QString& password)
{
    if (!isPostgresScheme(url)) return url;
    QUrl parsed(url);
    if (!user.isEmpty()) parsed.setUserName(user);
    if (!password.isEmpty()) parsed.setPassword(password);
    return parsed.toString(QUrl::FullyEncoded);
}

}  // namespace zemor::db
