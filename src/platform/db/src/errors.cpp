#include "errors.h"

namespace zemor::db {

QString engineMessage(const QSqlError& error)
{
    QString text = error.databaseText();
    if (text.trimmed().isEmpty()) text = error.driverText();
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    if (text.isEmpty()) text = QStringLiteral("Erro desconhecido do banco de dados");
    return text;
}

void throwSqlError(const QSqlError& error)
{
    throw DbError(engineMessage(error));
}

}  // namespace zemor::db
