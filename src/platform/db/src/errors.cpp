#include "errors.h"

#include <QRegularExpression>

namespace zemor::db {

namespace {

// libpq's dressing around the server's message: the severity word, the
// statement line with its caret, the internal query and the routines' context, the indented
// explanations of its own, and the SQLSTATE in parentheses that the driver
// appends (empty when the server went away).
QString withoutDriverDressing(QString text, const QString& code)
{
    const QString suffix = QLatin1Char('(') + code + QLatin1Char(')');
    text = text.trimmed();
    // Only an SQLSTATE has five characters (SQLite's codes are shorter numbers).
    if ((code.isEmpty() || code.size() == 5) && text.endsWith(suffix)) text.chop(suffix.size());
    static const QRegularExpression severity(QStringLiteral("^(ERROR|FATAL|PANIC|WARNING):\\s+"));
    static const QRegularExpression statementLine(QStringLiteral("^LINE \\d+:"));
    QStringList kept;
    bool skipCaret = false;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // The internal query and the routines' call chain come last and run over several lines.
        if (line.startsWith(QLatin1String("QUERY:")) || line.startsWith(QLatin1String("CONTEXT:"))) break;
        if (statementLine.match(line).hasMatch()) {
            skipCaret = true;
            continue;
        }
        if (skipCaret) {
            skipCaret = false;
            if (line.trimmed() == QLatin1String("^")) continue;
        }
        if (line.startsWith(QLatin1Char('\t')) || line.trimmed().isEmpty()) continue;
        kept << line.trimmed().remove(severity);
    }
    return kept.join(QLatin1String("; "));
}

}  // namespace

QString engineMessage(const QSqlError& error)
{
    QString text = withoutDriverDressing(error.databaseText(), error.nativeErrorCode());
    if (text.isEmpty()) text = error.driverText().trimmed();
    if (text.isEmpty()) text = QStringLiteral("Erro desconhecido do banco de dados");
    return text;
}

void throwSqlError(const QSqlError& error)
{
    throw DbError(engineMessage(error));
}

}  // namespace zemor::db
