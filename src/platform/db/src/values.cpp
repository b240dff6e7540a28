/*
 * Converts values between Qt, the engines and the forms the library works with. On the way out,
 * engineBindValue turns dates into SQLite's stored text. On the way back, a column type comes from
 * the declaration or driver, and normaliseColumn settles it and rewrites the cells in place. The
 * date parser serves both the type inference and the cell conversion, so what counts as a date is
 * decided in one spot.
 */
#include "values.h"

#include <QTimeZone>

namespace zemor::db {

namespace {

const QString storedFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

QDateTime atMidnight(const QDate& date)
{
    return QDateTime(date, QTime(0, 0));
}

QVariant toDateTime(const QVariant& v, bool strict)
{
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toLocalTime();
    if (v.typeId() == QMetaType::QDate) return atMidnight(v.toDate());
    if (v.typeId() == QMetaType::QString) {
        // Text that does not parse falls through to the return below and stays text.
        if (auto parsed = parseSqliteDateTime(v.toString(), strict)) return *parsed;
    }
    return v;  // not a date: kept as stored rather than lost
}

QVariant toInteger(const QVariant& v)
{
    if (isIntegerType(v.typeId()) || v.typeId() == QMetaType::Bool) return v.toLongLong();
    if (isRealType(v.typeId())) {
        const double d = v.toDouble();
        // Only whole reals become integers: 3.0 gives 3, while 2.5 is returned as it came.
        if (d == double(qlonglong(d))) return qlonglong(d);
    }
    return v;
}

QVariant toNumber(const QVariant& v)
{
    if (isIntegerType(v.typeId()) || isRealType(v.typeId())) return v.toDouble();
    if (v.typeId() == QMetaType::QString) {  // e.g. a numeric the driver left as text
        bool ok = false;
        const double d = v.toString().toDouble(&ok);
        // "12.50" becomes 12.5; text that is not a number stays text.
        if (ok) return d;
    }
    return v;
}

}  // namespace

bool isIntegerType(int id)
{
    switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return true;
    default: return false;
    }
}

bool isRealType(int id)
{
    return id == QMetaType::Double || id == QMetaType::Float;
}

QString sqliteDateTimeText(const QDateTime& value)
{
    return value.toLocalTime().toString(storedFormat);
}

QString sqliteDateText(const QDate& value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

namespace {

// Digits at [from, from + count) of text, or -1.
int digitsAt(const QString& text, qsizetype from, int count)
{
    // The caller must have checked the length, as the range is not tested here. "07" gives 0 and
    // then 0 * 10 + 7 = 7; a single character outside 0 to 9 turns the whole result into -1.
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[from + i].unicode();
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

}  // namespace

// Hand-written rather than a regular expression: every date cell of a fetch
// passes here.
std::optional<DataHoraSqlite> parseSqliteDateParts(const QString& input, bool strict)
{
    const QString text = strict ? input : input.trimmed();
    const qsizetype n = text.size();
    // The length test comes first because the fixed positions read here and in the next line need
    // ten characters.
    if (n < 10 || text[4] != u'-' || text[7] != u'-') return std::nullopt;
    const QDate date(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
    if (!date.isValid()) return std::nullopt;
    // Nineteen characters is the exact length of the stored form, so strict mode refuses a bare
    // date, missing seconds and fractions here.
    if (strict && n != 19) return std::nullopt;
    QTime time(0, 0);
    if (n > 10) {
        // Sixteen characters are the shortest date with a time, "2024-01-02 10:30"; the test also
        // keeps positions 10 and 13 in range.
        if (n < 16 || (text[10] != u' ' && (strict || text[10] != u'T')) || text[13] != u':') return std::nullopt;
        const int hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2);
        int second = 0, msec = 0;
        qsizetype at = 16;
        if (n > 16) {
            if (n < 19 || text[16] != u':') return std::nullopt;
            second = digitsAt(text, 17, 2);
            at = 19;
            if (n > 19) {
                // One to nine fraction digits are allowed, and nine still fit the int that
                // digitsAt builds.
                if (strict || text[19] != u'.' || n == 20 || n > 29) return std::nullopt;
                // Checks the whole fraction, though only its first three digits are kept.
                if (digitsAt(text, 20, int(n - 20)) < 0) return std::nullopt;
                msec = digitsAt(text, 20, int(qMin<qsizetype>(3, n - 20)));
                // Pads a short fraction to milliseconds: ".5" has one digit, so 5 is multiplied by
                // 10 twice and gives 500. ".123456" keeps 123 and skips the loop.
                for (qsizetype k = n - 20; k < 3; ++k) msec *= 10;
                at = n;
            }
        }
        if (at != n || hour < 0 || minute < 0 || second < 0 || msec < 0) return std::nullopt;
        time = QTime(hour, minute, second, msec);
        if (!time.isValid()) return std::nullopt;
    }
    return DataHoraSqlite{date, time};
}

std::optional<QDateTime> parseSqliteDateTime(const QString& input, bool strict)
{
    const auto parts = parseSqliteDateParts(input, strict);
    if (!parts) return std::nullopt;
    // The parts are taken as local time, matching what sqliteDateTimeText writes.
    return QDateTime(parts->date, parts->time);
}

QVariant engineBindValue(Engine engine, const QVariant& value)
{
    // A null that carries a type is sent as a plain invalid QVariant.
    if (isNull(value)) return QVariant();
    if (engine == Engine::SQLite) {
        if (value.typeId() == QMetaType::QDate) return sqliteDateText(value.toDate());
        if (value.typeId() == QMetaType::QDateTime) return sqliteDateTimeText(value.toDateTime());
    }
    return value;
}

FieldType fieldTypeFromSqliteDecl(const QByteArray& declaredType)
{
    // The order of the tests decides the type. DATETIME also contains DATE, so it has to be tested
    // before it, and INT wins over everything after it.
    const QByteArray t = declaredType.toUpper();
    if (t.isEmpty()) return FieldType::Unknown;
    if (t.contains("INT")) return FieldType::Integer;
    if (t.contains("TIMESTAMP") || t.contains("DATETIME")) return FieldType::DateTime;
    if (t.contains("DATE")) return FieldType::Date;
    if (t.contains("CHAR") || t.contains("CLOB") || t.contains("TEXT")) return FieldType::Text;
    if (t.contains("REAL") || t.contains("FLOA") || t.contains("DOUB") || t.contains("NUM") || t.contains("DEC"))
        return FieldType::Number;
    if (t.contains("BOOL")) return FieldType::Integer;
    return FieldType::Unknown;
}

FieldType fieldTypeFromPostgres(QMetaType type)
{
    const int id = type.id();
    if (isIntegerType(id) || id == QMetaType::Bool) return FieldType::Integer;
    if (isRealType(id)) return FieldType::Number;
    if (id == QMetaType::QDate) return FieldType::Date;
    if (id == QMetaType::QDateTime) return FieldType::DateTime;
    if (id == QMetaType::QString) return FieldType::Text;
    // Passed on to normaliseColumn, Unknown lets the values decide.
    return FieldType::Unknown;
}

FieldType normaliseColumn(Engine engine, FieldType declared, std::vector<QVariant*>& cells)
{
    FieldType type = declared;
    if (type == FieldType::Unknown) {
        // An SQLite expression column: the values decide. One real makes the
        // whole column a number; text only in the stored date form is a date.
        bool anyReal = false, anyInteger = false, anyText = false, allDates = true;
        for (const QVariant* cell : cells) {
            if (isNull(*cell)) continue;
            const int id = cell->typeId();
            if (isRealType(id))
                anyReal = true;
            else if (isIntegerType(id))
                anyInteger = true;
            else if (id == QMetaType::QString) {
                anyText = true;
                // Once one text fails, the flag stays false and later cells are not parsed.
                if (allDates && !parseSqliteDateTime(cell->toString(), true)) allDates = false;
            }
        }
        // Cells 1 and 2.5 give Number. Text mixed with numbers matches no branch, and neither does
        // a column of nulls, so both stay Unknown.
        if (anyReal && !anyText)
            type = FieldType::Number;
        else if (anyInteger && !anyText)
            type = FieldType::Integer;
        else if (anyText && !anyReal && !anyInteger)
            type = allDates && engine == Engine::SQLite ? FieldType::DateTime : FieldType::Text;
    }
    for (QVariant* cell : cells) {
        if (isNull(*cell)) {
            *cell = QVariant();
            continue;
        }
        switch (type) {
        case FieldType::Integer: *cell = toInteger(*cell); break;
        case FieldType::Number: *cell = toNumber(*cell); break;
        case FieldType::Date:
        // An inferred column is read strictly, as it was when inferred; a declared one may also
        // hold looser forms such as "2024-01-02T10:30". Date columns yield date-times at midnight
        // too.
        case FieldType::DateTime: *cell = toDateTime(*cell, declared == FieldType::Unknown); break;
        case FieldType::Text:
        case FieldType::Unknown:
            // Integers are widened to one type but not turned into text, even in a Text column.
            if (isIntegerType(cell->typeId())) *cell = cell->toLongLong();
            break;
        }
    }
    return type;
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    // Two nulls are equal here, unlike in SQL; a null never equals a value.
    if (isNull(a) || isNull(b)) return isNull(a) && isNull(b);
    const int ta = a.typeId(), tb = b.typeId();
    // Compared as integers because a double cannot tell 9007199254740993 from 9007199254740992.
    if (isIntegerType(ta) && isIntegerType(tb)) return a.toLongLong() == b.toLongLong();
    if ((isIntegerType(ta) || isRealType(ta)) && (isIntegerType(tb) || isRealType(tb)))
        return a.toDouble() == b.toDouble();
    const bool dateA = ta == QMetaType::QDate || ta == QMetaType::QDateTime;
    const bool dateB = tb == QMetaType::QDate || tb == QMetaType::QDateTime;
    if (dateA && dateB) {
        // A plain date counts as its local midnight, so it equals a date-time only at 00:00:00 of
        // that day.
        const QDateTime da = ta == QMetaType::QDate ? atMidnight(a.toDate()) : a.toDateTime();
        const QDateTime db = tb == QMetaType::QDate ? atMidnight(b.toDate()) : b.toDateTime();
        return da == db;
    }
    if (ta == QMetaType::QString && tb == QMetaType::QString) return a.toString() == b.toString();
    return a == b;
}

}  // namespace zemor::db
