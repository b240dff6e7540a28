/*
 * Appends an ORDER BY on one field to a copy of a query's lines, so the caller's list stays as it
 * was.
 */
#include "zemor/forms/sql_markers.h"

namespace zemor::forms {

QStringList sqlOrdenadaPor(const QStringList& sql, const QString& fieldName)
{
    int marker = 0;
    for (int i = 0; i < sql.size(); ++i)
        if (sql.at(i).contains(kMarcadorOrderBy)) marker = i;

    QStringList result = sql;
    if (marker != 0)
        result = sql.mid(0, marker);
    else
        result.append(kMarcadorWhere);
    result.append(kMarcadorOrderBy);
    QString quoted = fieldName;
    // Doubling an embedded quote keeps the name one identifier: a"b is written as "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    result.append(QStringLiteral("ORDER BY \"%1\"").arg(quoted));
    return result;
}

}  // namespace zemor::forms
