#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace zemor::db {

enum class FieldType { Unknown, Integer, Number, Text, Date, DateTime };

struct FieldInfo {
    QString name;          // as the statement names it
    QString displayLabel;  // defaults to name
    FieldType type = FieldType::Unknown;
};

}  // namespace zemor::db
