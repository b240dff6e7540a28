/*
 * Fills and counts the accounting-inconsistency tables for the tests of the list and of the error
 * window.
 */
#pragma once

#include <QDateTime>
#include <QString>

#include "zemor/db/query.h"

// Rows of the accounting-inconsistency tables (schema-qualified name), written through "Data_Base".
inline void insertInconsistencia(const QString& table, qlonglong id, int empresa, const QDateTime& data,
                                 const QString& especie, const QString& descricao)
{
    zemor::db::Query q;
    // A table name cannot be bound as a parameter, so it is put into the text; the values are
    // bound.
    q.setSql(QStringLiteral("INSERT INTO %1 (id_inconsistencia, codigo_empresa, data, chave, especie, "
                            "documento, descricao_erro) VALUES (:id, :empresa, :data, :chave, :especie, :documento, "
                            ":descricao)")
                 .arg(table));
    q.bindInt(QStringLiteral("id"), id);
    q.bindInt(QStringLiteral("empresa"), empresa);
    q.bindDateTime(QStringLiteral("data"), data);
    // Key and document follow from the id: id 1 gives key 1001 and document "NF 1".
    q.bindInt(QStringLiteral("chave"), 1000 + id);
    q.bindText(QStringLiteral("especie"), especie);
    q.bindText(QStringLiteral("documento"), QStringLiteral("NF %1").arg(id));
    q.bindText(QStringLiteral("descricao"), descricao);
    q.execute();
}

inline qlonglong countRows(const QString& table)
{
    zemor::db::Query q;
    q.setSql(QStringLiteral("SELECT count(*) n FROM %1").arg(table));
    q.open();
    return q.value(QStringLiteral("n")).toLongLong();
}

// A description longer than the grid shows; its last word lies past character 250.
inline QString longDescription()
{
    QString text;
    // Each word takes 11 characters with its space, so the loop ends after 27 words at 297, and
    // the closing word fills characters 298 to 307.
    for (int i = 1; text.size() < 290; ++i) text += QStringLiteral("palavra%1 ").arg(i, 3, 10, QLatin1Char('0'));
    return text + QStringLiteral("FIMDOTEXTO");
}
