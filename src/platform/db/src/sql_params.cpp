#include "sql_params.h"

namespace zemor::db {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// "$tag$" at position i, or an empty string when there is none.
QString dollarTagAt(const QString& sql, qsizetype i)
{
    if (i > 0 && (isNameChar(sql[i - 1]) || sql[i - 1] == QLatin1Char('$'))) return {};
    qsizetype j = i + 1;
    while (j < sql.size() && (sql[j].isLetter() || sql[j] == QLatin1Char('_') || (j > i + 1 && sql[j].isDigit()))) ++j;
    if (j < sql.size() && sql[j] == QLatin1Char('$')) return sql.mid(i, j - i + 1);
    return {};
}

}  // namespace

QString normalisedParamName(const QString& name)
{
    QString n = name.trimmed();
    if (n.startsWith(QLatin1Char(':'))) n.remove(0, 1);
    return n.toLower();
}

ParsedSql parseSql(const QString& sql)
{
    ParsedSql out;
    out.text.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto copyQuoted = [&](QChar quote) {
        out.text += sql[i++];
        while (i < n) {
            const QChar c = sql[i];
            out.text += c;
            ++i;
            if (c == quote) {
                if (i < n && sql[i] == quote) {  // doubled quote stays inside
                    out.text += sql[i++];
                    continue;
                }
                return;
            }
        }
    };
    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            copyQuoted(c);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            i += 2;
            out.text += QLatin1Char(' ');
            while (i < n && !(sql[i] == QLatin1Char('*') && i + 1 < n && sql[i + 1] == QLatin1Char('/'))) {
                if (sql[i] == QLatin1Char('\n')) out.text += QLatin1Char('\n');
                ++i;
            }
            i = qMin(n, i + 2);
        } else if (c == QLatin1Char('$')) {
            const QString tag = dollarTagAt(sql, i);
            if (tag.isEmpty()) {
                out.text += c;
                ++i;
                continue;
            }
            const qsizetype end = sql.indexOf(tag, i + tag.size());
            const qsizetype stop = end < 0 ? n : end + tag.size();
            out.text += sql.mid(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char(':') && next == QLatin1Char(':')) {
            out.text += QLatin1String("::");
            i += 2;
        } else if (c == QLatin1Char(':') && isNameChar(next)) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j])) ++j;
            const QString name = sql.mid(i + 1, j - i - 1).toLower();
            qsizetype index = out.names.indexOf(name);
            if (index < 0) {
                index = out.names.size();
                out.names << name;
            }
            out.positions.push_back(int(index));
            out.text += QLatin1Char('?');
            i = j;
        } else {
            out.text += c;
            ++i;
        }
    }
    return out;
}

}  // namespace zemor::db
