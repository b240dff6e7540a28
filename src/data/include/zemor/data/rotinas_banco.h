#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>

// Small database questions every form asks. Each routine runs its own query on
// "Data_Base" and frees it before returning, also on failure.
namespace zemor::data {

QString NomeEmpresa(double codigoEmpresa);
QVariant EmpresaAtual();  // holds an int
QDateTime DataHoraServidor();
void LimpaClausulaIn(std::int32_t chave);
// The value's exact type picks the column, and the value is bound with it:
//   short, int, the engine's 64-bit integers (signed and unsigned), float,
//   double, unsigned char (byte)                     -> NUMERO (bound as a number)
//   QDate, QDateTime                                 -> DATA (bound as a date)
//   QString                                          -> CARACTER (bound as text)
// Any other type (invalid/null variant, bool, signed char, unsigned short,
// unsigned int, QByteArray, lists, ...) raises
// "Tipo de dado inválido!" and inserts nothing.
void InsereClausulaIn(std::int32_t chave, const QVariant& valor);
// Many whole numbers under one key (NUMERO), as InsereClausulaIn would write
// them one by one, in a few statements of many rows each: one statement a row
// made a long order list cost a round trip to the server per order.
void InsereNumerosClausulaIn(std::int32_t chave, const QList<qlonglong>& numeros);
// Table, column, key column and condition are program text, never user input;
// the key value is bound with its own type, and so is every value the
// condition names (":nome" -> parametrosCondicao["nome"]). Null when no row is found.
QVariant BuscaValor(const QString& tabela, const QString& coluna, const QString& colunaChave, const QString& condicao,
                    const QVariant& valorChave, const QVariantMap& parametrosCondicao = {});
// Reads and consumes the host's "*BDE*" session rows: "NAME=value" lines in
// n_value order, separated by CR LF.
QString LeParametrosBDE();

}  // namespace zemor::data
