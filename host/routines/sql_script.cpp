/*
 * Cuts an SQL script into statements, line by line, and runs them in order on a connection. Lines
 * gather in a buffer until one closes the statement; two flags, for an open dollar-quoted body and
 * for a trigger body, hold back the cut. Text left at the end without a ';' becomes the last
 * statement.
 */
#include "zemor/host/sql_script.h"

#include <QRegularExpression>

#include "zemor/db/connection.h"

namespace zemor::host {

namespace {

bool onlyComments(const QString& statement)
{
    const QStringList lines = statement.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        if (!t.isEmpty() && !t.startsWith(QLatin1String("--"))) return false;
    }
    return true;
}

}  // namespace

QStringList splitSqlScript(const QString& script)
{
    static const QRegularExpression triggerStart(QStringLiteral("^\\s*CREATE\\s+(TEMP\\s+)?TRIGGER\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression triggerEnd(QStringLiteral("^\\s*END\\s*;\\s*$"),
                                               QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString current;
    bool inDollar = false;
    bool inTrigger = false;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // Tested before the line is added, so a trigger is recognised only where a statement
        // begins.
        if (onlyComments(current) && triggerStart.match(line).hasMatch()) inTrigger = true;
        current += line + QLatin1Char('\n');
        // An odd number of "$$" opens or closes a body; a body that opens and closes on one line
        // leaves the flag alone.
        if (line.count(QLatin1String("$$")) % 2 == 1) inDollar = !inDollar;
        // A comment line that ends in ';' must not close the statement around it.
        if (inDollar || line.trimmed().startsWith(QLatin1String("--"))) continue;
        const bool ends = inTrigger ? triggerEnd.match(line).hasMatch() : line.trimmed().endsWith(QLatin1Char(';'));
        if (!ends) continue;
        QString statement = current.trimmed();
        statement.chop(1);  // the closing ';'
        if (!onlyComments(statement)) statements << statement;
        current.clear();
        inTrigger = false;
    }
    if (!onlyComments(current)) statements << current.trimmed();
    return statements;
}

void runSqlScript(db::Connection& connection, const QString& script)
{
    for (const QString& statement : splitSqlScript(script)) connection.exec(statement);
}

}  // namespace zemor::host
