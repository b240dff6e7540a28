#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <ostream>

// Readable gtest failure messages for Qt values (Qt types live in the global
// namespace, so the printers must too).
inline void PrintTo(const QString& value, std::ostream* out)
{
    *out << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QDateTime& value, std::ostream* out)
{
    *out << value.toString(Qt::ISODateWithMs).toStdString();
}

inline void PrintTo(const QDate& value, std::ostream* out)
{
    *out << value.toString(Qt::ISODate).toStdString();
}

inline void PrintTo(const QVariant& value, std::ostream* out)
{
    if (!value.isValid() || value.isNull()) {
        *out << "QVariant(null)";
        return;
    }
    *out << "QVariant(" << value.typeName() << ", ";
    if (value.typeId() == QMetaType::QDateTime)
        PrintTo(value.toDateTime(), out);
    else
        *out << value.toString().toStdString();
    *out << ')';
}
