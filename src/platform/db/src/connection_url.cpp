#include "connection_url.h"

#include <QRegularExpression>
#include <QSet>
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

bool isSecretOption(const QString& key)
{
    static const QRegularExpression secretKey(QStringLiteral("pass|pwd|senha"),
                                              QRegularExpression::CaseInsensitiveOption);
    return secretKey.match(QUrl::fromPercentEncoding(key.toUtf8())).hasMatch();
}

// "scheme://user:secret@host" -> "scheme://user@host", whatever the scheme and
// however broken the rest: the secret runs from the first ':' after the scheme
// to the last '@'.
QString withoutUserPassword(const QString& url)
{
    const qsizetype schemeEnd = url.indexOf(QLatin1Char(':'));
    if (schemeEnd < 0) return url;
    qsizetype userStart = schemeEnd + 1;
    while (userStart < url.size() && url[userStart] == QLatin1Char('/')) ++userStart;
    const qsizetype at = url.lastIndexOf(QLatin1Char('@'));
    const qsizetype colon = url.indexOf(QLatin1Char(':'), userStart);
    if (at < 0 || colon < 0 || colon > at) return url;
    return url.left(colon) + url.mid(at);
}

// The value of every option that names a password (password=, sslpassword=,
// senha=, ...) masked, also where a broken URL has it outside its query. A
// secret runs to the next '&', '#' or ';'; any other value ends at a '?' as
// well, so that it cannot hide a password option behind it.
QString withoutSecretOptions(const QString& url)
{
    static const QRegularExpression key(QStringLiteral("[?&;]([^=&?#;]*)="));
    static const QRegularExpression secretEnd(QStringLiteral("[&#;]"));
    static const QRegularExpression valueEnd(QStringLiteral("[&#;?]"));
    QString out;
    qsizetype copied = 0;
    qsizetype from = 0;
    QRegularExpressionMatch m;
    while ((m = key.match(url, from)).hasMatch()) {
        const bool secret = isSecretOption(m.captured(1));
        qsizetype end = url.indexOf(secret ? secretEnd : valueEnd, m.capturedEnd());
        if (end < 0) end = url.size();
        if (secret) {
            out += url.mid(copied, m.capturedEnd() - copied) + QLatin1String("***");
            copied = end;
        }
        from = end;
    }
    return out + url.mid(copied);
}

QString libpqQuoted(QString value)
{
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    value.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

[[noreturn]] void invalidPostgresUrl(const QString& url, const QString& why)
{
    throw DbError(QStringLiteral("URL PostgreSQL inválida: \"%1\" (%2)").arg(urlWithoutPassword(url), why));
}

// The driver passes the options to libpq as "key=value" words, turning every
// ';' into a blank: keys are plain words, and a value holds no ';' and no
// control character (it is quoted below).
void checkPostgresOption(const QString& url, const QString& key, const QString& value)
{
    static const QRegularExpression keyForm(QStringLiteral("^[a-z_]+$"));
    static const QRegularExpression unsafeValue(QStringLiteral("[;\\x00-\\x1f\\x7f]"));
    if (!keyForm.match(key).hasMatch()) invalidPostgresUrl(url, QStringLiteral("opção \"%1\" inválida").arg(key));
    if (value.isEmpty() || unsafeValue.match(value).hasMatch())
        invalidPostgresUrl(url, QStringLiteral("valor vazio ou inválido na opção %1").arg(key));
}

}  // namespace

Engine ConnectionUrl::engineOf(const QString& url)
{
    if (url.startsWith(sqlitePrefix, Qt::CaseInsensitive)) return Engine::SQLite;
    if (isPostgresScheme(url)) return Engine::PostgreSQL;
    throw DbError(QStringLiteral("URL de conexão não reconhecida: \"%1\" (use sqlite:<pasta> ou postgresql://...)")
                      .arg(urlWithoutPassword(url)));
}

void ConnectionUrl::check(const QString& url)
{
    if (engineOf(url) == Engine::SQLite)
        parseSqliteUrl(url);
    else
        parsePostgresUrl(url);
}

QString ConnectionUrl::shown(const QString& url)
{
    return urlWithoutPassword(url);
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
            if (value == QLatin1String("1") || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                target.create = true;
            else if (value == QLatin1String("0") || value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                target.create = false;
            else
                throw DbError(
                    QStringLiteral("Valor inválido na opção create da URL SQLite: \"%1\" (use 1 ou 0)").arg(value));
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
    // QUrl's own error text quotes the whole URL, password included.
    if (!parsed.isValid() || !isPostgresScheme(url))
        invalidPostgresUrl(url, QStringLiteral("servidor, porta ou caracteres inválidos"));
    if (parsed.hasFragment()) invalidPostgresUrl(url, QStringLiteral("\"#\" não é aceito"));
    PostgresTarget target;
    target.host = parsed.host();
    target.port = parsed.port(-1);
    if (target.port == 0) invalidPostgresUrl(url, QStringLiteral("porta 0"));
    target.user = parsed.userName(QUrl::FullyDecoded);
    target.password = parsed.password(QUrl::FullyDecoded);
    target.database = parsed.path(QUrl::FullyDecoded);
    if (target.database.startsWith(QLatin1Char('/'))) target.database.remove(0, 1);
    if (target.database.contains(QLatin1Char('/')))
        invalidPostgresUrl(url, QStringLiteral("mais de um nome no caminho do banco"));

    QStringList options;
    QSet<QString> keys;
    if (parsed.hasQuery()) {
        for (const QString& item : parsed.query(QUrl::FullyEncoded).split(QLatin1Char('&'))) {
            const qsizetype eq = item.indexOf(QLatin1Char('='));
            if (eq < 0) invalidPostgresUrl(url, QStringLiteral("opção sem \"=valor\""));
            const QString key = QUrl::fromPercentEncoding(item.left(eq).toUtf8());
            const QString value = QUrl::fromPercentEncoding(item.mid(eq + 1).toUtf8());
            checkPostgresOption(url, key, value);
            if (keys.contains(key)) invalidPostgresUrl(url, QStringLiteral("opção %1 repetida").arg(key));
            keys.insert(key);
            options << key + QLatin1Char('=') + libpqQuoted(value);
        }
    }
    if (!keys.contains(QStringLiteral("connect_timeout")))
        options << QStringLiteral("connect_timeout=%1").arg(kDefaultConnectTimeoutSeconds);
    target.options = options.join(QLatin1Char(';'));
    return target;
}

QString urlWithoutPassword(const QString& url)
{
    // SQLite URLs have no user part (their folder may hold ':' and '@').
    if (url.startsWith(sqlitePrefix, Qt::CaseInsensitive)) return withoutSecretOptions(url);
    // Options first: a password option may hold an '@' that would end the user part.
    return withoutUserPassword(withoutSecretOptions(url));
}

QString urlWithCredentials(const QString& url, const QString& user, const QString& password)
{
    if (!isPostgresScheme(url)) return url;
    parsePostgresUrl(url);
    QUrl parsed(url, QUrl::StrictMode);
    if (!user.isEmpty()) parsed.setUserName(user);
    if (!password.isEmpty()) parsed.setPassword(password);
    return parsed.toString(QUrl::FullyEncoded);
}

}  // namespace zemor::db
