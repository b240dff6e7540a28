#include "sql_params.h"

namespace zemor::db {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Walks one statement, copying it to ParsedSql::text with the parameters
// replaced. What is not SQL code (literals, quoted identifiers, dollar quotes,
// comments) is passed over whole, so that a ':' inside it is never a parameter.
class Scanner {
public:
    explicit Scanner(const QString& sql) : sql_(sql), n_(sql.size()) { out_.text.reserve(n_); }

    ParsedSql run()
    {
        while (i_ < n_) step();
        return std::move(out_);
    }

private:
    QChar at(qsizetype k) const { return k < n_ ? sql_[k] : QChar(); }

    void step()
    {
        const QChar c = sql_[i_];
        const QChar next = at(i_ + 1);
        if (c == QLatin1Char('\'')) {
            copyQuoted(c, escapeString());
        } else if (c == QLatin1Char('"')) {
            copyQuoted(c, false);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (i_ < n_ && sql_[i_] != QLatin1Char('\n')) ++i_;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            skipBlockComment();
        } else if (c == QLatin1Char('$') && !dollarTagAt().isEmpty()) {
            copyDollarQuoted();
        } else if (c == QLatin1Char(':') && next == QLatin1Char(':')) {
            out_.text += QLatin1String("::");
            i_ += 2;
        } else if (c == QLatin1Char(':') && isNameChar(next) && !(brackets_ > 0 && next.isDigit())) {
            takeParameter();
        } else {
            if (c == QLatin1Char('[')) ++brackets_;
            if (c == QLatin1Char(']') && brackets_ > 0) --brackets_;
            out_.text += c;
            ++i_;
        }
    }

    // E'...' (PostgreSQL): a backslash escapes the character after it.
    bool escapeString() const
    {
        return i_ > 0 && (sql_[i_ - 1] == QLatin1Char('E') || sql_[i_ - 1] == QLatin1Char('e')) &&
               (i_ == 1 || !isNameChar(sql_[i_ - 2]));
    }

    void copyQuoted(QChar quote, bool backslashEscapes)
    {
        out_.text += sql_[i_++];
        while (i_ < n_) {
            const QChar c = sql_[i_++];
            out_.text += c;
            if (backslashEscapes && c == QLatin1Char('\\') && i_ < n_) {
                out_.text += sql_[i_++];
            } else if (c == quote) {
                if (at(i_) != quote) return;
                out_.text += sql_[i_++];  // a doubled quote stays inside
            }
        }
    }

    // Block comments nest on PostgreSQL; on SQLite a nested one is a syntax error anyway.
    void skipBlockComment()
    {
        int depth = 0;
        out_.text += QLatin1Char(' ');
        while (i_ < n_) {
            if (sql_[i_] == QLatin1Char('/') && at(i_ + 1) == QLatin1Char('*')) {
                ++depth;
                i_ += 2;
            } else if (sql_[i_] == QLatin1Char('*') && at(i_ + 1) == QLatin1Char('/')) {
                i_ += 2;
                if (--depth == 0) return;
            } else {
                if (sql_[i_] == QLatin1Char('\n')) out_.text += QLatin1Char('\n');
                ++i_;
            }
        }
    }

    // "$tag$" at the current position, or an empty string when there is none.
    // Right after a parameter's name a '$' starts one: the name is gone from the text.
    QString dollarTagAt() const
    {
        if (i_ > 0 && i_ != parameterEnd_ && (isNameChar(sql_[i_ - 1]) || sql_[i_ - 1] == QLatin1Char('$'))) return {};
        qsizetype j = i_ + 1;
        while (j < n_ && (sql_[j].isLetter() || sql_[j] == QLatin1Char('_') || (j > i_ + 1 && sql_[j].isDigit()))) ++j;
        if (j < n_ && sql_[j] == QLatin1Char('$')) return sql_.mid(i_, j - i_ + 1);
        return {};
    }

    void copyDollarQuoted()
    {
        const QString tag = dollarTagAt();
        const qsizetype end = sql_.indexOf(tag, i_ + tag.size());
        const qsizetype stop = end < 0 ? n_ : end + tag.size();
        out_.text += sql_.mid(i_, stop - i_);
        i_ = stop;
    }

    void takeParameter()
    {
        qsizetype j = i_ + 1;
        while (j < n_ && isNameChar(sql_[j])) ++j;
        const QString name = sql_.mid(i_ + 1, j - i_ - 1).toLower();
        qsizetype index = out_.names.indexOf(name);
        if (index < 0) {
            index = out_.names.size();
            out_.names << name;
        }
        out_.positions.push_back(int(index));
        out_.text += QLatin1Char('?');
        i_ = parameterEnd_ = j;
    }

    const QString& sql_;
    const qsizetype n_;
    qsizetype i_ = 0;
    qsizetype parameterEnd_ = -1;
    int brackets_ = 0;  // inside "a[1:2]" a ':' before a digit is a slice
    ParsedSql out_;
};

}  // namespace

QString normalisedParamName(const QString& name)
{
    QString n = name.trimmed();
    if (n.startsWith(QLatin1Char(':'))) n.remove(0, 1);
    return n.toLower();
}

ParsedSql parseSql(const QString& sql)
{
    return Scanner(sql).run();
}

}  // namespace zemor::db
