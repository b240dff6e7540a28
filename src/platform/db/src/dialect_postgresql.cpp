#include "dialect_temporary.h"
#include "zemor/db/connection.h"
#include "zemor/db/dialect.h"

namespace zemor::db {

namespace {

// Each statement one CREATE OR REPLACE, so that reinstalling is harmless.
const char* const postgresFunctions[] = {
    "create or replace function public.zemor_trunc_dia(x timestamp) returns timestamp"
    " language sql immutable as $$ select date_trunc('day', x) $$",
    "create or replace function public.zemor_data_hora(x timestamp) returns timestamp"
    " language sql immutable as $$ select x $$",
    "create or replace function public.zemor_agora() returns timestamp"
    " language sql stable as $$ select localtimestamp(0) $$",
    "create or replace function public.zemor_texto_numero(x numeric) returns text"
    " language sql immutable as $$ select trim_scale(x)::text $$",
    "create or replace function public.zemor_texto_numero(x integer) returns text"
    " language sql immutable as $$ select x::text $$",
    "create or replace function public.zemor_texto_numero(x bigint) returns text"
    " language sql immutable as $$ select x::text $$",
    "create or replace function public.zemor_texto_numero(x double precision) returns text"
    " language sql immutable as $$ select trim_scale(x::numeric)::text $$",
    // Rounded first to ten decimals: a sum of quotients that is exactly a tie
    // comes out of NUMERIC division a few units of its 20th decimal short.
    "create or replace function public.zemor_arredonda(x numeric, casas integer) returns numeric"
    " language sql immutable strict as $$ select round(round(x, 10), casas) $$",
    "create or replace function public.zemor_arredonda(x double precision, casas integer) returns numeric"
    " language sql immutable strict as $$ select round(round(x::numeric, 10), casas) $$",
    // The picture overflows at 1000 ('######'): such a code is written in full.
    "create or replace function public.zemor_texto_999_9(x numeric) returns text"
    " language sql immutable strict as $$ select case when abs(round(round(x, 10), 1)) < 1000"
    " then to_char(round(x, 10), '999.9')"
    " else case when x < 0 then '-' else ' ' end || to_char(abs(round(round(x, 10), 1)), 'FM999999999999999999990.0')"
    " end $$",
    "create or replace function public.zemor_texto_999_9(x double precision) returns text"
    " language sql immutable strict as $$ select public.zemor_texto_999_9(x::numeric) $$",
    // translate() first: a database created with the C locale folds ASCII only.
    "create or replace function public.zemor_maiusculas(x anyelement) returns text"
    " language sql immutable as $$ select upper(translate(x::text,"
    " 'áàâãäåçéèêëíìîïñóòôõöúùûüý', 'ÁÀÂÃÄÅÇÉÈÊËÍÌÎÏÑÓÒÔÕÖÚÙÛÜÝ')) $$",
    "create or replace function public.zemor_minusculas(x anyelement) returns text"
    " language sql immutable as $$ select lower(translate(x::text,"
    " 'ÁÀÂÃÄÅÇÉÈÊËÍÌÎÏÑÓÒÔÕÖÚÙÛÜÝ', 'áàâãäåçéèêëíìîïñóòôõöúùûüý')) $$",
};

}  // namespace

QStringList portableFunctionNames()
{
    return {QStringLiteral("zemor_trunc_dia"),  QStringLiteral("zemor_data_hora"),
            QStringLiteral("zemor_agora"),      QStringLiteral("zemor_texto_numero"),
            QStringLiteral("zemor_arredonda"),  QStringLiteral("zemor_texto_999_9"),
            QStringLiteral("zemor_maiusculas"), QStringLiteral("zemor_minusculas")};
}

TemporaryTableDialect postgresqlTemporaryTables()
{
    return {QStringLiteral("pg_temp"),
            QStringLiteral("select count(*) from pg_catalog.pg_class c"
                           " where c.relname = :nome and c.relnamespace = pg_catalog.pg_my_temp_schema()"),
            // Emptied, not dropped: the server plans the same table again, with
            // the statistics it has; and a truncated table keeps no dead rows,
            // which no background process would clear from a temporary one.
            QStringLiteral("truncate %1"),
            // The planner knows nothing of a new table until it is analysed (no
            // background process sees temporary tables) and would guess a
            // handful of rows: nested loops over thousands.
            QStringLiteral("analyze %1")};
}

void installPortableFunctions(Connection& connection)
{
    if (connection.engine() != Engine::PostgreSQL) return;
    for (const char* statement : postgresFunctions) connection.exec(QString::fromUtf8(statement));
}

}  // namespace zemor::db
