#pragma once

#include <QTemporaryDir>

#include <memory>

#include "zemor/db/query.h"
#include "zemor/test/database_test.h"

// Three rows of every field kind the exports tell apart, on both engines:
// CODIGO integer, DESCRICAO text, PESO number, COD integer (display label
// "COD"), DATA_PRODUCAO date, MOMENTO date-time, TEXTO_NUMERO text that reads
// as a number or a date. Row 2 is all nulls but CODIGO.
class ExportacaoTest : public zemor::test::DatabaseTest {
protected:
    void SetUp() override;

    // The rows in CODIGO order; `filtro` is an extra WHERE condition.
    std::unique_ptr<zemor::db::Query> consulta(const QString& filtro = QStringLiteral("1 = 1"));
    QString arquivo(const QString& nome) const { return pasta.filePath(nome); }

    QTemporaryDir pasta;
};
