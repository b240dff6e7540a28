/*
 * Loads a statement from the SQL resources and expands its include lines by calling itself. The
 * text between matches is copied unchanged.
 */
#include <QFile>
#include <QRegularExpression>

#include "zemor/db/error.h"
#include "zemor/desossa/queries/consultas_relatorio.h"

namespace zemor::desossa {

QString textoSql(const QString& nomeRecurso)
{
    QFile arquivo(QStringLiteral(":/zemor/desossa/queries/sql/") + nomeRecurso);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("Recurso SQL não encontrado: %1").arg(nomeRecurso));
    const QString texto = QString::fromUtf8(arquivo.readAll());

    // Levels that two statements share live in one resource each and stand in
    // for a line "/* @inclui name.sql */".
    static const QRegularExpression inclusao(QStringLiteral(R"(^/\* @inclui (\S+\.sql) \*/\n)"),
                                             QRegularExpression::MultilineOption);
    QString expandido;
    qsizetype inicio = 0;
    // A marker counts only when it fills its line and a line feed follows; otherwise it stays in
    // the statement as a plain SQL comment.
    for (auto it = inclusao.globalMatch(texto); it.hasNext();) {
        const auto achado = it.next();
        expandido += texto.mid(inicio, achado.capturedStart() - inicio);
        // Included files may include others, but must not lead back to themselves, since nothing
        // else ends the recursion.
        expandido += textoSql(achado.captured(1));
        inicio = achado.capturedEnd();
    }
    expandido += texto.mid(inicio);
    return expandido;
}

}  // namespace zemor::desossa
