#pragma once

#include <QString>
#include <QStringList>

namespace zemor::forms {

// Marker lines of a statement that a consultation form filters or sorts.
inline const QString kMarcadorWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString kMarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// The statement's lines re-ordered by one field: everything from the last
// ORDER BY marker on is replaced (a marker on the very first line does not
// count); without one, a WHERE marker is appended first. The field name is
// quoted as an identifier, so it cannot change the statement.
QStringList sqlOrdenadaPor(const QStringList& sql, const QString& fieldName);

}  // namespace zemor::forms
