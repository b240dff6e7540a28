/*
 * Builds a four-row table on the attached database and hands out opened queries over it. The rows
 * cover a complete record, nulls, zero and fractional numbers, and text that reads as a number, a
 * date or neither. SetUp must run before consulta, which reads the table it creates.
 */
#include "fixture_exportacao.h"

void ExportacaoTest::SetUp()
{
    DatabaseTest::SetUp();
    // A fatal failure in the base SetUp ends that call alone, so it is tested here.
    if (HasFatalFailure()) return;
    zemor::db::Database& banco = attachDatabase();
    banco.connection().exec(QStringLiteral(
        "create table zemor.exporta (codigo integer, descricao varchar(40), peso numeric(12,3), quantidade integer,"
        " data_producao date, momento timestamp, texto_numero varchar(20))"));
    banco.connection().exec(
        QStringLiteral("insert into zemor.exporta values"
                       " (1, 'Picanha;Especial', 1234.567, 10, '2026-12-01', '2026-12-01 10:30:00', '123'),"
                       " (2, null, null, null, null, null, null),"
                       " (3, 'Fraldinha', 0.5, 3, '2026-12-03', '2026-12-03 00:00:00', '01/02/2026'),"
                       " (4, 'Cupim', 7, 0, '2026-12-04', '2026-12-04 23:59:59', 'abc')"));
}

std::unique_ptr<zemor::db::Query> ExportacaoTest::consulta(const QString& filtro)
{
    auto q = std::make_unique<zemor::db::Query>();
    q->setSql(QStringLiteral("select codigo as \"CODIGO\", descricao as \"DESCRICAO\", peso as \"PESO\","
                             " quantidade as \"QUANTIDADE\", data_producao as \"DATA_PRODUCAO\","
                             " momento as \"MOMENTO\", texto_numero as \"TEXTO_NUMERO\""
                             " from zemor.exporta where %1 order by codigo")
                  .arg(filtro));
    // The label differs from the field's name, so headings by label and by name can be told apart.
    q->setDisplayLabel(QStringLiteral("QUANTIDADE"), QStringLiteral("COD"));
    q->open();
    return q;
}
