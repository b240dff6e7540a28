#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zemor::db {

// A statement with its named parameters (":name", ":1") turned into positional
// placeholders. Names are lower-cased; "::" casts, a ':' before a digit inside
// brackets (an array slice, a[1:2]) and ':' inside string literals (E'..' with
// backslash escapes), quoted identifiers, dollar quotes and comments (nested
// ones too) are not parameters. Comments are dropped from the text sent to the
// engine (line breaks kept).
struct ParsedSql {
    QString text;                // with '?' placeholders
    QStringList names;           // distinct names, first-occurrence order
    std::vector<int> positions;  // for each placeholder, its index in names
};

ParsedSql parseSql(const QString& sql);

QString normalisedParamName(const QString& name);  // lower-case, no leading ':'

}  // namespace zemor::db
