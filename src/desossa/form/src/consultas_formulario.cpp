/*
 * Builds the SQL behind the form's lists, lookups and checks. Values travel as named parameters
 * beside the text, so a placeholder and its key in the map must be renamed together. The period
 * and the optional filters come from shared fragments, in which 0 stands for no restriction. The
 * form either opens a result itself or hands its text and parameters to a lookup dialog.
 */
#include "zemor/desossa/consultas_formulario.h"

namespace zemor::desossa {

namespace {

// The lookups' statements start with the program's marker.
const QString kMarcador = QStringLiteral("/*PRG #7867*/\n");

// "column = :p", or every row when :p is 0.
QString filtroOpcional(const QString& coluna, const QString& parametro)
{
    // For f.codigo_familia, a value of 7 compares the column with 7, while 0 compares the column
    // with itself. A null column is not equal even to itself in SQL, so a column that may be null
    // has to be wrapped by the caller, as consultaOrdensProducao does with coalesce.
    return QStringLiteral("%1 = case when cast(:%2 as integer) = 0 then %1 else cast(:%2 as integer) end")
        .arg(coluna, parametro);
}

// Both ends are included, so equal dates select a single day. The fragment names its table t, and
// every statement that uses it must give that alias to the table holding data_programacao.
const QString kPeriodo =
    QStringLiteral("t.data_programacao between zemor_trunc_dia(:data_inicial) and zemor_trunc_dia(:data_final)");

QVariantMap valoresPeriodo(const PeriodoLinha& periodo)
{
    // These keys serve the two placeholders of kPeriodo and the :id_linha_producao of the optional
    // line filter; a statement using this map needs all three.
    return {{QStringLiteral("data_inicial"), periodo.dataInicial},
            {QStringLiteral("data_final"), periodo.dataFinal},
            {QStringLiteral("id_linha_producao"), periodo.idLinhaProducao}};
}

}  // namespace

QString sqlEmpresas()
{
    // The inner join leaves out a company that has no row in parametros. The weighted-yield method
    // rides along so that filtros() can read it from the current row without another query.
    return QStringLiteral(
        "select e.codigo_empresa as CODIGO_EMPRESA,\n"
        "       case when e.codigo_empresa between 0 and 9 then '0' else '' end\n"
        "         || cast(e.codigo_empresa as varchar(10)) || ' - ' || e.razao_social as RAZAO_SOCIAL,\n"
        "       p.metodo_rendimento_ponderado as METODO_RENDIMENTO_PONDERADO\n"
        "  from zemor_fis.empresa e\n"
        "  join zemor_pcp.parametros p on p.codigo_empresa = e.codigo_empresa\n"
        " where e.codigo_empresa in (select ep.codigo_empresa from zemor.empresas_permitidas ep)\n"
        " order by e.codigo_empresa");
}

QString sqlLinhas()
{
    // The added row has id 0, the value the form selects by default and filtroOpcional reads as no
    // restriction. The sort by the first column covers both halves of the union.
    return kMarcador +
           QStringLiteral("select l.id_linha_producao as ID_LINHA_PRODUCAO,\n"
                          "       cast(l.id_linha_producao as varchar(20)) || ' - ' || l.descricao as "
                          "DESCRICAO\n"
                          "  from zemor_pcp.linha_producao l\n"
                          " where l.tipo_processo = 'D'\n"
                          "   and ") +
           filtroOpcional(QStringLiteral("l.codigo_empresa"), QStringLiteral("empresa")) +
           QStringLiteral("\n   and l.codigo_empresa in (select ep.codigo_empresa from zemor.empresas_permitidas ep)\n"
                          "union all\n"
                          "select 0, '<Todas>' from dual\n"
                          " order by 1");
}

QString sqlFamilias()
{
    // Choosing the 0 row returns code 0, which the form's family field already treats as no
    // filter.
    return kMarcador + QStringLiteral("select f.codigo_familia as \"Código Família\", f.descricao as \"Descrição\", "
                                      "f.ativo\n"
                                      "  from zemor_pcp.familia f\n"
                                      "union\n"
                                      "select 0, '<Todas>', 0 from dual\n"
                                      " order by 1");
}

ConsultaFormulario consultaRecepcoes(int codigoEmpresa)
{
    // The join to ordem_producao drops receptions without a working order, while the left join
    // keeps those whose supplier has no entidade row.
    return {kMarcador + QStringLiteral("select p.id_recepcao_produto as \"Recepção Produto\", p.id_entidade as "
                                       "\"Fornecedor\",\n"
                                       "       e.nome as \"Razão Social\", p.data_recepcao as \"Data Recepção\",\n"
                                       "       p.numero_nota_entrada as \"Nota Entrada\"\n"
                                       "  from zemor_ven.recepcao_produto p\n"
                                       "  join zemor_pcp.ordem_producao o on o.id_recepcao_produto = "
                                       "p.id_recepcao_produto\n"
                                       "  left join zemor_ven.entidade e on e.id_entidade = p.id_entidade\n"
                                       " where p.codigo_empresa = :codigo_empresa\n"
                                       " order by p.id_recepcao_produto desc"),
            {{QStringLiteral("codigo_empresa"), codigoEmpresa}}};
}

ConsultaFormulario consultaNomeRecepcao(int codigoEmpresa, int idRecepcaoProduto)
{
    // The left join lets the caller tell two cases apart: no row means no such reception with a
    // working order in the company, and a row with a null name means the supplier was not found.
    return {QStringLiteral("select e.nome as NOME\n"
                           "  from zemor_ven.recepcao_produto p\n"
                           "  join zemor_pcp.ordem_producao o on o.id_recepcao_produto = p.id_recepcao_produto\n"
                           "  left join zemor_ven.entidade e on e.id_entidade = p.id_entidade\n"
                           " where p.codigo_empresa = :codigo_empresa\n"
                           "   and p.id_recepcao_produto = :id_recepcao_produto"),
            {{QStringLiteral("codigo_empresa"), codigoEmpresa},
             {QStringLiteral("id_recepcao_produto"), idRecepcaoProduto}}};
}

ConsultaFormulario consultaOrdensRecepcao(int idRecepcaoProduto)
{
    // Several working orders of a reception may point to the same production order, hence the
    // distinct: orders 10, 10 and 12 are listed as 10 and 12.
    return {QStringLiteral("select distinct t.id_tabela_pcp as ID_TABELA_PCP\n"
                           "  from zemor_pcp.tabela_pcp t\n"
                           "  join zemor_pcp.ordem_producao o on o.id_tabela_pcp = t.id_tabela_pcp\n"
                           " where o.id_recepcao_produto = :id_recepcao_produto\n"
                           " order by 1"),
            {{QStringLiteral("id_recepcao_produto"), idRecepcaoProduto}}};
}

ConsultaFormulario consultaOrdensMae(int codigoEmpresa, const PeriodoLinha& periodo)
{
    // The line table is joined for its process type, which restricts the list to deboning lines
    // even when every line is asked for. The sort by the third column puts the latest programmed
    // date first.
    ConsultaFormulario c{
        kMarcador +
            QStringLiteral("select t.id_tabela_pcp_mae as \"Código\", t.descricao as "
                           "\"Descrição\",\n"
                           "       t.data_programacao as \"Data Programação\"\n"
                           "  from zemor_pcp.tabela_pcp_mae t, zemor_pcp.linha_producao l\n"
                           " where t.codigo_empresa = :codigo_empresa\n"
                           "   and ") +
            kPeriodo +
            QStringLiteral("\n   and l.id_linha_producao = t.id_linha_producao\n"
                           "   and l.tipo_processo = 'D'\n"
                           "   and ") +
            filtroOpcional(QStringLiteral("t.id_linha_producao"), QStringLiteral("id_linha_producao")) +
            QStringLiteral("\n order by 3 desc"),
        valoresPeriodo(periodo)};
    // The company is not part of PeriodoLinha, so its value joins the map separately.
    c.parametros.insert(QStringLiteral("codigo_empresa"), codigoEmpresa);
    return c;
}

ConsultaFormulario condicaoOrdemMae(const PeriodoLinha& periodo)
{
    // A bare condition without "where", for a lookup that supplies the table under the alias t. It
    // uses the same period and line tests as consultaOrdensMae, so an order picked there passes
    // while those controls stay unchanged.
    return {kPeriodo + QStringLiteral(" and ") +
                filtroOpcional(QStringLiteral("t.id_linha_producao"), QStringLiteral("id_linha_producao")),
            valoresPeriodo(periodo)};
}

ConsultaFormulario consultaOrdensDaMae(int idTabelaPcpMae)
{
    return {QStringLiteral("select id_tabela_pcp as ID_TABELA_PCP\n"
                           "  from zemor_pcp.tabela_pcp\n"
                           " where id_tabela_pcp_mae = :id_tabela_pcp_mae\n"
                           " order by 1"),
            {{QStringLiteral("id_tabela_pcp_mae"), idTabelaPcpMae}}};
}

ConsultaFormulario consultaOrdensProducao(const PeriodoLinha& periodo, int codigoFamilia, int idTabelaPcpMae)
{
    // The family table is joined because the form filters by codigo_familia while the order stores
    // id_familia. Null numbers are kept out of the subquery, since one null inside "not in" would
    // make the whole list come back empty. The coalesce turns an order without a mother into 0, so
    // it still matches when no mother order is asked for; with mother 12, only the orders of 12
    // remain.
    ConsultaFormulario c{
        kMarcador +
            QStringLiteral("select t.id_tabela_pcp as \"Ordem de Produção\", t.descricao as \"Descrição\"\n"
                           "  from zemor_pcp.tabela_pcp t, zemor_pcp.familia f\n"
                           " where t.id_familia = f.id_familia\n"
                           "   and t.origem = 'P'\n"
                           "   and ") +
            kPeriodo + QStringLiteral("\n   and ") +
            filtroOpcional(QStringLiteral("t.id_linha_producao"), QStringLiteral("id_linha_producao")) +
            QStringLiteral("\n   and ") +
            filtroOpcional(QStringLiteral("f.codigo_familia"), QStringLiteral("codigo_familia")) +
            QStringLiteral("\n   and t.id_tabela_pcp not in (select ci.numero from zemor.clausula_in ci\n"
                           "                            where ci.chave = 1 and ci.numero is not null)\n"
                           "   and ") +
            filtroOpcional(QStringLiteral("coalesce(t.id_tabela_pcp_mae, 0)"), QStringLiteral("id_tabela_pcp_mae")),
        valoresPeriodo(periodo)};
    c.parametros.insert(QStringLiteral("codigo_familia"), codigoFamilia);
    c.parametros.insert(QStringLiteral("id_tabela_pcp_mae"), idTabelaPcpMae);
    return c;
}

}  // namespace zemor::desossa
