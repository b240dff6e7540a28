/*
 * Loads an SQL text by name from the Qt resources, decodes it as UTF-8 and throws DbError when it
 * cannot be opened.
 */
#include <QFile>

#include "zemor/db/error.h"
#include "zemor/reports/queries/consultas_relatorio.h"

namespace zemor::reports {

QString textoSql(const QString& nomeRecurso)
{
    QFile arquivo(QStringLiteral(":/zemor/reports/queries/sql/") + nomeRecurso);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("Recurso SQL não encontrado: %1").arg(nomeRecurso));
    return QString::fromUtf8(arquivo.readAll());
}

}  // namespace zemor::reports
