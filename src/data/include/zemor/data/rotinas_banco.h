#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>

// Small database questions every form asks. Each routine runs its own query on
// "Data_Base" and frees it before returning, also on failure.
namespace zemor::data {

QString NomeEmpresa(double codigoEmpresa);
QVariant EmpresaAtual();  // holds an int
QDateTime DataHoraServidor();
void LimpaClausulaIn(std::int32_t chave);
// Numbers go to NUMERO, dates to DATA, text to CARACTER; any other value type
// raises "Tipo de dado inválido!" and inserts nothing.
void InsereClausulaIn(std::int32_t chave, const QVariant& valor);
QVariant BuscaValor(const QString& tabela, const QString& coluna, const QString& colunaChave,
                    const QString& condicao, const QVariant& valorChave);
QString LeParametrosBDE();

}  // namespace zemor::data
