/*
 * Builds a small, fixed deboning plant in a test database and gives tests short ways to add rows,
 * read single values and open the report's queries. SetUp() creates the schema, attaches the
 * database and loads the base rows through exec(), the same path tests use for their own rows. A
 * test then passes the result of filtros() to abreSaida(), finds a row with linha() and reads its
 * figures with numero(). The report queries live in the fixture's consultas member, so the query a
 * test reads belongs to the fixture.
 */
#include "planta_teste.h"

#include <QStringList>

#include "zemor/db/connection.h"
#include "zemor/desossa/queries/ordens_producao.h"
#include "zemor/host/schema.h"
#include "zemor/host/server_routines.h"

namespace zemor::test {

namespace {

// Loaded by exec(), which cuts at each semicolon, so no text in here may contain one. Rows come
// after the ones they refer to, an order to keep when adding more. Group standards match the sum
// of their products where products carry one: 101.1 has 30, from 10 for PICANHA and 20 for
// ALCATRA. Group 102.1 has a standard of 5 but no grupo_materia_prima row, unlike 101.1, 101.2 and
// 201.1. Weighing ids 1 and 2 are taken, so a test needs other ids for its own.
const char* const plantaBase = R"sql(
insert into zemor_fis.empresa (codigo_empresa, razao_social) values (1, 'FRIGORIFICO TESTE, "UNIDADE 1"');
insert into zemor_fis.empresa (codigo_empresa, razao_social) values (2, 'OUTRA EMPRESA');
insert into zemor.empresas_permitidas (codigo_empresa) values (1);
insert into zemor_pcp.parametros (codigo_empresa, relaciona_recepcao_com_op, metodo_rendimento_ponderado) values (1, 0, 0);
insert into zemor_pcp.parametros (codigo_empresa, relaciona_recepcao_com_op, metodo_rendimento_ponderado) values (2, 0, 0);
insert into zemor_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo) values (10, 1, 'DESOSSA 1', 'D');
insert into zemor_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo) values (11, 1, 'ABATE', 'A');
insert into zemor_pcp.familia (id_familia, codigo_familia, descricao) values (1, 100, 'TRASEIRO');
insert into zemor_pcp.familia (id_familia, codigo_familia, descricao) values (2, 200, 'DIANTEIRO');
insert into zemor_pcp.procedencia (id_procedencia, descricao) values (1, 'PROPRIA');
insert into zemor_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao, origem, rendimento, sobra_producao) values (1, 1, 1, 'ENTRADA', 'A', 0, 0);
insert into zemor_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao, origem, rendimento, sobra_producao) values (2, 1, 2, 'PRODUCAO', 'P', 1, 0);
insert into zemor_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao, origem, rendimento, sobra_producao) values (3, 1, 3, 'SOBRA', 'P', 1, 1);
insert into zemor_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) values (1, 1, 'CAMARA');
insert into zemor_pec.linha_abate (id_linha_abate, codigo_empresa, descricao) values (1, 1, 'LINHA A');
insert into zemor_pec.linha_abate (id_linha_abate, codigo_empresa, descricao) values (2, 1, 'LINHA B');
insert into zemor_pec.registro_abate (id_registro_abate, codigo_empresa, id_linha_abate, data_abate, sequencia_abate) values (1, 1, 1, '2024-03-03 00:00:00', 1);
insert into zemor_pec.registro_abate (id_registro_abate, codigo_empresa, id_linha_abate, data_abate, sequencia_abate) values (2, 1, 2, '2024-03-03 00:00:00', 2);
insert into zemor_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia, tipo_grupo, apuracao_rendimento, rendimento_padrao) values (1, 1, 'MATERIA PRIMA', null, 'M', null, 0);
insert into zemor_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia, tipo_grupo, apuracao_rendimento, rendimento_padrao) values (10, 101, 'CORTES', 1, 'P', 'P', 0);
insert into zemor_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia, tipo_grupo, apuracao_rendimento, rendimento_padrao) values (11, 101.1, 'NOBRES', 1, 'P', 'P', 30);
insert into zemor_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia, tipo_grupo, apuracao_rendimento, rendimento_padrao) values (12, 101.2, 'SEGUNDA', 1, 'P', 'P', 20);
insert into zemor_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia, tipo_grupo, apuracao_rendimento, rendimento_padrao) values (13, 102.1, 'SEM MAPA', 1, 'P', 'P', 5);
insert into zemor_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia, tipo_grupo, apuracao_rendimento, rendimento_padrao) values (21, 201.1, 'OSSOS', 1, 'S', 'P', 15);
insert into zemor_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia, tipo_grupo, apuracao_rendimento, rendimento_padrao) values (31, 301.1, 'PADRAO', 1, 'S', 'R', 12.5);
insert into zemor_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia, tipo_grupo, apuracao_rendimento, rendimento_padrao) values (32, 302.1, 'COMPLEMENTAR', 1, 'S', 'D', 0);
insert into zemor_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo, rendimento_padrao) values (1, 1001, 'TRASEIRO BOI', 1, 0);
insert into zemor_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo, rendimento_padrao) values (11, 2001, 'PICANHA', 11, 10);
insert into zemor_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo, rendimento_padrao) values (12, 2002, 'ALCATRA', 11, 20);
insert into zemor_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo, rendimento_padrao) values (13, 2003, 'PATINHO', 12, 20);
insert into zemor_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo, rendimento_padrao) values (14, 2004, 'RETALHO', 13, 0);
insert into zemor_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo, rendimento_padrao) values (21, 3001, 'OSSO', 21, 15);
insert into zemor_pcp.grupo_materia_prima (sequencial_produto, id_grupo) values (1, 11);
insert into zemor_pcp.grupo_materia_prima (sequencial_produto, id_grupo) values (1, 12);
insert into zemor_pcp.grupo_materia_prima (sequencial_produto, id_grupo) values (1, 21);
insert into zemor_pcp.tabela_pcp (id_tabela_pcp, descricao, id_familia, id_linha_producao, data_programacao, origem, operacao) values (500, 'OP 500', 1, 10, '2024-03-04 00:00:00', 'P', 'P');
insert into zemor_pcp.tabela_pcp (id_tabela_pcp, descricao, id_familia, id_linha_producao, data_programacao, origem, operacao) values (501, 'OP 501', 1, 10, '2024-03-04 00:00:00', 'P', 'P');
insert into zemor_pcp.tabela_pcp (id_tabela_pcp, descricao, id_familia, id_linha_producao, data_programacao, origem, operacao) values (600, 'OP 600', 1, 10, '2024-03-04 00:00:00', 'P', 'R');
insert into zemor_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, id_procedencia) values (5000, 500, 1);
insert into zemor_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, id_procedencia) values (5010, 501, 1);
insert into zemor_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, id_procedencia) values (6000, 600, 1);
insert into zemor_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, id_parametro_lote, id_registro_abate, data_pesagem, peso) values (1, 5000, 1, 1, 1, '2024-03-04 08:00:00', 120);
insert into zemor_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, id_parametro_lote, id_registro_abate, data_pesagem, peso) values (2, 5000, 1, 1, 2, '2024-03-04 08:01:00', 80)
)sql";

}  // namespace

void PlantaTeste::SetUp()
{
    host::installServerRoutines();
    DatabaseTest::SetUp();
    // A fatal assertion in the base SetUp() returns from that function alone; without this check
    // the schema would be created on a database that was not set up.
    if (HasFatalFailure()) return;
    {
        // The inner block destroys this connection once the schema exists, before the database is
        // attached.
        db::Connection conexao(url());
        host::createHostSchema(conexao);
    }
    // Must precede exec(), whose queries are given no connection of their own.
    attachDatabase();
    exec(QString::fromUtf8(plantaBase));
}

// Splits at each semicolon without looking at quotes, so a literal such as 'A;B' would be broken
// into two invalid statements. The pieces run one by one in the order written, which lets a later
// insert refer to an earlier one.
void PlantaTeste::exec(const QString& sql)
{
    for (const QString& comando : sql.split(u';', Qt::SkipEmptyParts)) {
        // SkipEmptyParts drops pieces of length zero but keeps blank ones: "a; b;\n" yields "a", "
        // b" and a lone line break, which must not be sent as a statement.
        if (comando.trimmed().isEmpty()) continue;
        db::Query q;
        q.setSql(comando);
        q.execute();
    }
}

QVariant PlantaTeste::valor(const QString& sql)
{
    db::Query q;
    q.setSql(sql);
    q.open();
    return q.isEmpty() ? QVariant() : q.value(0);
}

// Both ends of the period are the same day, and fields not set here keep their defaults. The
// filters are returned by value, so a test can change its copy without touching another's.
desossa::FiltrosRelatorio PlantaTeste::filtros(const QString& ordens)
{
    desossa::FiltrosRelatorio f;
    f.dataMovimento = QDate(2024, 3, 4);
    f.dataMovimentoFinal = QDate(2024, 3, 4);
    f.codigoEmpresa = 1;
    f.ordensProducao = ordens;
    return f;
}

// Compares as text, so a number in the column matches a string with the same digits, while padding
// blanks or a different number format prevent a match. A null and an empty string both read as
// empty text and match each other. With several matches the first row wins.
int PlantaTeste::linha(db::Query& q, const QString& coluna, const QVariant& valor)
{
    for (int r = 0; r < q.rowCount(); ++r)
        if (q.valueAt(r, q.fieldIndex(coluna)).toString() == valor.toString()) return r;
    // ADD_FAILURE is not fatal: the test goes on with -1, which numero() accepts as a row.
    ADD_FAILURE() << "no row with " << coluna.toStdString() << " = " << valor.toString().toStdString();
    return -1;
}

double PlantaTeste::numero(db::Query& q, int linha, const QString& coluna)
{
    // Takes the -1 of a failed linha() without reading outside the rows, and gives a figure far
    // from a plausible weight or percentage. A null in an existing row reads as 0 instead.
    if (linha < 0) return -99999;
    return q.valueAt(linha, q.fieldIndex(coluna)).toDouble();
}

// The orders are prepared before the main query opens, and the output query follows the main
// query's current row. To read another row's output, a test moves consultas.Q_Relatorio() and
// calls AbreSubRelatorio() again. The same filters go to all four calls, since they also choose
// which output query is active.
db::Query& PlantaTeste::abreSaida(const desossa::FiltrosRelatorio& f)
{
    desossa::PreparaOrdensProducao(f);
    consultas.abreRelatorio(f);
    consultas.AbreSubRelatorio(f);
    return consultas.subRelatorioAtivo(f);
}

}  // namespace zemor::test
