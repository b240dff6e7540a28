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
            QStringLiteral("zemor_maiusculas"), QStringLiteral("zemor_minusculas")};
}

void installPortableFunctions(Connection& connection)
{
    if (connection.engine() != Engine::PostgreSQL) return;
    for (const char* statement : postgresFunctions) connection.exec(QString::fromUtf8(statement));
}

}  // namespace zemor::db
