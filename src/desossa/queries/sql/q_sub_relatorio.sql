/* Q_SubRelatorio: the products that came out of the chosen production orders
   for one family and one operation (those of the main query's current row),
   with their input, yields, weighted standard yields and variations. */
with
/* @inclui ordens_saida.sql */
/* The run's lots this output counts (read once per run, see
   lotes_execucao.sql): those kept in a store of their lot parameter's
   company, all sales orders together. */
lotes_contados as (
  select k.id_tabela_pcp, k.id_parametro_lote, k.sequencial_produto,
         cast(null as integer) as id_ordem_venda, k.caixas, k.pecas, k.peso
    from zemor_lotes_execucao k
    join zemor_pcp.parametro_lote l on l.id_parametro_lote = k.id_parametro_lote
    join zemor_mat.almoxarifado a on a.codigo_almoxarifado = k.codigo_almoxarifado
   where a.codigo_empresa = l.codigo_empresa
),
/* The run's earlier leftover this output counts (see sobras_execucao.sql),
   on the same terms. */
sobras_contadas as (
  select s.id_tabela_pcp, s.id_parametro_lote, s.sequencial_produto,
         cast(null as integer) as id_ordem_venda, s.caixas, s.pecas, s.peso
    from zemor_sobras_execucao s
    join zemor_pcp.parametro_lote l on l.id_parametro_lote = s.id_parametro_lote
    join zemor_mat.almoxarifado a on a.codigo_almoxarifado = s.codigo_almoxarifado
   where a.codigo_empresa = l.codigo_empresa
),
/* 5. Stock entries booked to these orders for groups measured by stock ('M')
      (the run's, see estoque_execucao.sql), left out those the closing of an
      order generates, under the order's family. One ledger entry may match
      several products: it counts once. */
producao_avulsa as (
  select e.id_familia, e.sequencial_produto, e.operacao,
         cast(null as integer) as codigo_empresa, cast(null as integer) as id_linha_producao,
         cast(null as integer) as numero_lote, e.quantidade2 as pecas, e.quantidade as peso
    from (
/* @inclui estoque_contado.sql */
         ) e
   where e.repeticao = 1
),
/* Standard and complementary groups, each with the product it names. */
grupos_padrao as (
  select g.id_grupo, g.sequencial_produto
    from zemor_pcp.grupo g
   where g.apuracao_rendimento in ('R', 'D')
),
/* @inclui fontes_saida.sql */
/* @inclui produtos_saida.sql */
/* Level 9: kilograms of the main row's raw material, net plus condemned,
   and the printed order. */
select v.TIPO, v.CODIGO_EMPRESA, v.ID_LINHA_PRODUCAO, v.NUMERO_LOTE, v.ORDENA_GRUPO, v.GRUPO_PAI,
       v.APURACAO_RENDIMENTO, v.CODIGO_FAMILIA, v.NOME_FAMILIA, v.ID_GRUPO, v.CODIGO_GRUPO, v.GRUPO,
       v.CODIGO_PRODUTO, v.SEQUENCIAL_PRODUTO, v.DESCRICAO_PRODUTO, v.RENDIMENTO_PADRAO_PRODUTO,
       v.CAIXAS, v.PECAS, v.CAIXAS_PRODUZIDAS, v.PECAS_PRODUZIDAS, v.PESO_PRODUZIDAS,
       v.CAIXAS_SOBRA_PERIODO, v.PECAS_SOBRA_PERIODO, v.PESO_SOBRA_PERIODO,
       v.CAIXAS_SOBRA_ANTERIOR, v.PECAS_SOBRA_ANTERIOR, v.PESO_SOBRA_ANTERIOR,
       v.CAIXAS_CONDENACAO, v.PECAS_CONDENACAO, v.PESO_CONDENACAO,
       v.QUANTIDADE_ENT_GP, v.QUANTIDADE_ENT_GP_PAI, v.QUANTIDADE_ENT_TIPO_GP, v.QUANTIDADE_TOTAL_ENT,
       v.PESO_TOTAL_ENT, v.PESO_GP_ENT, v.PESO, v.RENDIMENTO_PADRAO_GRUPO,
       v.PESO_MEDIO_PC_ENT, v.PESO_MEDIO_PC, v.PESO_MEDIO_CX, v.RENDIMENTO_CORTE, v.RENDIMENTO_TOTAL,
       v.PESO_TOTAL_PRODUCAO,
       v.DESCRICAO_GRUPO_PAI, v.QTDE_GRUPOS, v.PESO_TOTAL_GRUPO, v.PESO_TOTAL_GRUPO_PAI, v.PESO_TOTAL_TIPO,
       v.RENDIMENTO,
       v.TIPO_LABEL, v.RENDIMENTO_PONDERADO_PRODUTO,
       v.PESO_MEDIO_PC_GRUPO, v.PESO_MEDIO_PC_GRUPO_PAI, v.PESO_MEDIO_PC_TIPO, v.PESO_MEDIO_PC_GERAL,
       v.PESO_MEDIO_PC_ENT_GRUPO, v.PESO_MEDIO_PC_ENT_GRUPO_PAI, v.REPETICAO_GRUPO_PAI, v.PESO_MEDIO_PC_ENT_GERAL,
       v.PESO_MEDIO_CX_GRUPO, v.PESO_MEDIO_CX_GRUPO_PAI, v.PESO_MEDIO_CX_TIPO, v.PESO_MEDIO_CX_GERAL,
       v.RENDIMENTO_GRUPO, v.RENDIMENTO_GRUPO_PAI, v.RENDIMENTO_TIPO_TOTAL,
       v.RENDIMENTO_PONDERADO_GRUPO, v.RENDIMENTO_PONDERADO_GRUPO_PAI, v.RENDIMENTO_PONDERADO_TIPO,
       v.VARIACAO_PRODUTO_PERCENTUAL, v.VARIACAO_GRUPO_PERCENTUAL, v.VARIACAO_GRUPO_PAI_PERCENTUAL,
       v.VARIACAO_TIPO_PERCENTUAL,
       v.PESO_MEDIO_PC_ENT_TIPO, v.QUEBRA_TIPO_TOTAL,
       v.VARIACAO_PRODUTO_PERCENTUAL * cast(:peso_total as numeric) / 100.0 as VARIACAO_PRODUTO_KG,
       v.VARIACAO_GRUPO_PERCENTUAL * cast(:peso_total as numeric) / 100.0 as VARIACAO_GRUPO_KG,
       v.VARIACAO_GRUPO_PAI_PERCENTUAL * cast(:peso_total as numeric) / 100.0 as VARIACAO_GRUPO_PAI_KG,
       v.VARIACAO_TIPO_PERCENTUAL * cast(:peso_total as numeric) / 100.0 as VARIACAO_TIPO_KG,
       coalesce(v.CAIXAS, 0) + coalesce(v.CAIXAS_CONDENACAO, 0) as CAIXAS_PROD_COND,
       coalesce(v.PECAS, 0) + coalesce(v.PECAS_CONDENACAO, 0) as PECAS_PROD_COND,
       coalesce(v.PESO, 0) + coalesce(v.PESO_CONDENACAO, 0) as PESO_PROD_COND
  from variacoes v
 order by v.CODIGO_FAMILIA, v.TIPO, v.ORDENA_GRUPO, v.CODIGO_GRUPO, v.GRUPO_PAI,
          case when cast(:ordena_por as varchar(1)) = 'C' then v.CODIGO_PRODUTO end nulls last,
          v.DESCRICAO_PRODUTO nulls last, v.SEQUENCIAL_PRODUTO nulls last
