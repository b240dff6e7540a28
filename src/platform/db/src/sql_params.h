#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zemor::db {

// A statement with its named parameters (":name") turned into positional
// placeholders. Names are lower-cased; "::" casts and ':' inside string
// literals, quoted identifiers, dollar quotes and comments are not parameters.
// Comments are dropped from the text sent to the engine (line breaks kept).
struct ParsedSql {
    QString text;                // with '?' placeholders
    QStringList names;           // distinct names, first-occurrence order
    std::vector<int> positions;  // for each placeholder, its index in names
};

ParsedSql parseSql(const QString& sql);

QString normalisedParamName(const QString& name);  // lower-case, no leading ':'

}  // namespace zemor::db
