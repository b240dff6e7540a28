#include "dialect_sqlite.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "decimal_rounding.h"
#include "dialect_temporary.h"
#include "values.h"
#include "zemor/db/error.h"
#include "zemor/db/sqlite_guard.h"

namespace zemor::db {

namespace {

void resultText(sqlite3_context* context, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// The argument read by `parse`, or nullopt after reporting the error (or a null).
template <typename Parse>
auto dateArgument(sqlite3_context* context, sqlite3_value* value, const char* function, Parse parse)
    -> decltype(parse(QString(), false))
{
    if (sqlite3_value_type(value) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return std::nullopt;
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)));
    auto parsed = parse(text, false);
    if (!parsed) {
        const QByteArray message = QStringLiteral("%1: data inválida '%2'").arg(QLatin1String(function), text).toUtf8();
        sqlite3_result_error(context, message.constData(), int(message.size()));
    }
    return parsed;
}

std::optional<QDateTime> dateTimeArgument(sqlite3_context* context, sqlite3_value* value, const char* function)
{
    return dateArgument(context, value, function, &parseSqliteDateTime);
}

// The day of a value stored as the one text form ("YYYY-MM-DD HH:MM:SS", a
// valid day and time), as "YYYY-MM-DD 00:00:00"; false for anything else.
bool truncDiaDoTextoCanonico(sqlite3_context* context, sqlite3_value* value)
{
    if (sqlite3_value_type(value) != SQLITE_TEXT || sqlite3_value_bytes(value) != 19) return false;
    const auto* c = reinterpret_cast<const char*>(sqlite3_value_text(value));
    for (int i = 0; i < 19; ++i) {
        const bool separador = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
        if (!separador && (c[i] < '0' || c[i] > '9')) return false;
    }
    if (c[4] != '-' || c[7] != '-' || c[10] != ' ' || c[13] != ':' || c[16] != ':') return false;
    const auto numero = [c](int at, int digits) {
        int v = 0;
        for (int i = at; i < at + digits; ++i) v = v * 10 + (c[i] - '0');
        return v;
    };
    if (!QDate(numero(0, 4), numero(5, 2), numero(8, 2)).isValid()) return false;
    if (!QTime(numero(11, 2), numero(14, 2), numero(17, 2)).isValid()) return false;
    char dia[19];
    std::memcpy(dia, c, 10);
    std::memcpy(dia + 10, " 00:00:00", 9);
    sqlite3_result_text(context, dia, 19, SQLITE_TRANSIENT);
    return true;
}

// Called per row by the run's statements: the day is read as written, without
// working out the local time. The stored text form is cut without a copy into
// a QString; any other form takes the general parse.
void truncDia(sqlite3_context* context, int, sqlite3_value** argv)
{
    guardedSqlFunction(context, [&] {
        if (truncDiaDoTextoCanonico(context, argv[0])) return;
        if (auto parts = dateArgument(context, argv[0], "zemor_trunc_dia", &parseSqliteDateParts))
            resultText(context, sqliteDateText(parts->date));
    });
}

void dataHora(sqlite3_context* context, int, sqlite3_value** argv)
{
    guardedSqlFunction(context, [&] {
        if (auto dt = dateTimeArgument(context, argv[0], "zemor_data_hora"))
            resultText(context, sqliteDateTimeText(*dt));
    });
}

void agora(sqlite3_context* context, int, sqlite3_value**)
{
    guardedSqlFunction(context, [&] { resultText(context, sqliteDateTimeText(QDateTime::currentDateTime())); });
}

void textoNumeroDe(sqlite3_context* context, sqlite3_value* value)
{
    switch (sqlite3_value_numeric_type(value)) {
    case SQLITE_NULL: sqlite3_result_null(context); return;
    case SQLITE_INTEGER: resultText(context, QString::number(sqlite3_value_int64(value))); return;
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(value);
        if (d == 0.0)
            resultText(context, QStringLiteral("0"));
        else if (std::abs(d) < 1e15 && d == std::trunc(d))
            resultText(context, QString::number(qlonglong(d)));
        else
            resultText(context, QString::number(d, 'g', 15));
        return;
    }
    default: {
        const QByteArray message = QByteArrayLiteral("zemor_texto_numero: valor não numérico");
        sqlite3_result_error(context, message.constData(), int(message.size()));
    }
    }
}

void textoNumero(sqlite3_context* context, int, sqlite3_value** argv)
{
    guardedSqlFunction(context, [&] { textoNumeroDe(context, argv[0]); });
}

void resultError(sqlite3_context* context, const QString& text)
{
    const QByteArray message = text.toUtf8();
    sqlite3_result_error(context, message.constData(), int(message.size()));
}

void arredondaDe(sqlite3_context* context, sqlite3_value* value, sqlite3_value* casas)
{
    const int type = sqlite3_value_numeric_type(value);
    if (type == SQLITE_NULL || sqlite3_value_type(casas) == SQLITE_NULL) return sqlite3_result_null(context);
    const sqlite3_int64 places = sqlite3_value_int64(casas);
    if (sqlite3_value_numeric_type(casas) != SQLITE_INTEGER || places < 0 || places > kSnapPlaces)
        return resultError(context, QStringLiteral("zemor_arredonda: casas decimais fora de 0 a %1").arg(kSnapPlaces));
    if (type == SQLITE_INTEGER) return sqlite3_result_int64(context, sqlite3_value_int64(value));
    if (type != SQLITE_FLOAT) return resultError(context, QStringLiteral("zemor_arredonda: valor não numérico"));
    sqlite3_result_double(context, roundDecimal(sqlite3_value_double(value), int(places)));
}

void arredonda(sqlite3_context* context, int, sqlite3_value** argv)
{
    guardedSqlFunction(context, [&] { arredondaDe(context, argv[0], argv[1]); });
}

void texto999_9De(sqlite3_context* context, sqlite3_value* value)
{
    switch (sqlite3_value_numeric_type(value)) {
    case SQLITE_NULL: return sqlite3_result_null(context);
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return resultText(context, pictureText999_9(sqlite3_value_double(value)));
    default: return resultError(context, QStringLiteral("zemor_texto_999_9: valor não numérico"));
    }
}

void texto999_9(sqlite3_context* context, int, sqlite3_value** argv)
{
    guardedSqlFunction(context, [&] { texto999_9De(context, argv[0]); });
}

// Letter by letter, one letter for one, so that accented letters fold as they
// do on the server and the text keeps its length.
template <QChar (*fold)(QChar)>
void foldCase(sqlite3_context* context, int, sqlite3_value** argv)
{
    guardedSqlFunction(context, [&] {
        sqlite3_value* value = argv[0];
        if (sqlite3_value_type(value) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
        QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)));
        for (QChar& c : text) c = fold(c);
        resultText(context, text);
    });
}

QChar upperLetter(QChar c)
{
    return c.toUpper();
}

QChar lowerLetter(QChar c)
{
    return c.toLower();
}

void connectionId(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_int64(context, sqlite3_int64(reinterpret_cast<std::intptr_t>(sqlite3_user_data(context))));
}

void add(sqlite3* handle, const char* name, int args, int flags, void* data,
         void (*function)(sqlite3_context*, int, sqlite3_value**))
{
    const int rc =
        sqlite3_create_function_v2(handle, name, args, SQLITE_UTF8 | flags, data, function, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(QStringLiteral("Falha ao registrar a função %1 no SQLite: %2")
                          .arg(QLatin1String(name), QString::fromUtf8(sqlite3_errmsg(handle))));
}

}  // namespace

TemporaryTableDialect sqliteTemporaryTables()
{
    return {QStringLiteral("temp"),
            QStringLiteral("select count(*) from temp.sqlite_master where type = 'table' and name = :nome"),
            QStringLiteral("delete from %1"), QString()};
}

void configureSqliteLibrary()
{
    // Every temporary B-tree of a statement has a page cache of its own, and
    // by default each one starts with a block of 20 pages written through at
    // once: an output with thirty sorts touched megabytes of fresh memory for
    // a few pages each. Without the block, pages are taken one at a time as
    // they are needed. Once the library runs this is refused
    // (SQLITE_MISUSE): then it keeps its default, which is only slower.
    static const int once = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    Q_UNUSED(once);
}

void registerSqliteFunctions(sqlite3* handle, qlonglong id)
{
    // LIKE compares case as the server does; SQLite ignores ASCII case by default.
    char* failure = nullptr;
    if (sqlite3_exec(handle, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, &failure) != SQLITE_OK) {
        const QString message = QString::fromUtf8(failure);
        sqlite3_free(failure);
        throw DbError(QStringLiteral("Falha ao configurar o LIKE do SQLite: %1").arg(message));
    }
    add(handle, "zemor_trunc_dia", 1, SQLITE_DETERMINISTIC, nullptr, truncDia);
    add(handle, "zemor_data_hora", 1, SQLITE_DETERMINISTIC, nullptr, dataHora);
    add(handle, "zemor_agora", 0, 0, nullptr, agora);
    add(handle, "zemor_texto_numero", 1, SQLITE_DETERMINISTIC, nullptr, textoNumero);
    add(handle, "zemor_arredonda", 2, SQLITE_DETERMINISTIC, nullptr, arredonda);
    add(handle, "zemor_texto_999_9", 1, SQLITE_DETERMINISTIC, nullptr, texto999_9);
    add(handle, "zemor_maiusculas", 1, SQLITE_DETERMINISTIC, nullptr, foldCase<upperLetter>);
    add(handle, "zemor_minusculas", 1, SQLITE_DETERMINISTIC, nullptr, foldCase<lowerLetter>);
    add(handle, "zemor_connection_id", 0, 0, reinterpret_cast<void*>(std::intptr_t(id)), connectionId);
}

}  // namespace zemor::db
