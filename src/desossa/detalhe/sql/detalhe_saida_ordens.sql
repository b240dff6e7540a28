/* The production orders behind an output figure, from the run's lots,
   earlier leftover and stock entries (lotes_execucao.sql,
   sobras_execucao.sql, estoque_execucao.sql) and the orders' condemnation,
   under the products output's rules: per order its boxes and pieces, the
   produced, period-leftover, earlier-leftover and condemned weights, the net
   weight that makes the figure, the counts the report prints beside them
   (named as its columns), and its share of the net weight. origem: 1 production, 2
   leftover of the period, 3 leftover of earlier days, 4 condemnation, 5 stock. */
with
/* @inclui ordens_saida.sql */
/* @inclui detalhe_saida_estoque.sql */
/* @inclui detalhe_saida_figura.sql */
fontes_detalhe as materialized (
/* @inclui detalhe_saida_execucao.sql */
  union all
  select e.id_tabela_pcp, e.sequencial_produto, 5, cast(null as integer), 1, e.quantidade2, e.quantidade
    from estoque_contado e
),
por_ordem as (
  select d.id_tabela_pcp,
         sum(case when d.origem in (1, 2, 5) then d.caixas when d.origem = 3 then -d.caixas else 0 end) as caixas,
         sum(case when d.origem in (1, 2, 5) then d.pecas when d.origem = 3 then -d.pecas else 0 end) as pecas,
         zemor_arredonda(sum(case when d.origem in (1, 5) then d.peso else 0 end), 3) as peso_produzido,
         zemor_arredonda(sum(case when d.origem = 2 then d.peso else 0 end), 3) as peso_sobra_periodo,
         zemor_arredonda(sum(case when d.origem = 3 then d.peso else 0 end), 3) as peso_sobra_anterior,
         zemor_arredonda(sum(case when d.origem = 4 then d.peso else 0 end), 3) as peso_condenacao,
         zemor_arredonda(sum(case when d.origem in (1, 2, 5) then d.peso when d.origem = 3 then -d.peso else 0 end), 3)
           as peso,
         sum(case when d.origem in (1, 5) then d.caixas else 0 end) as caixas_produzidas,
         sum(case when d.origem in (1, 5) then d.pecas else 0 end) as pecas_produzidas,
         sum(case when d.origem = 2 then d.pecas else 0 end) as pecas_sobra_periodo,
         sum(case when d.origem = 3 then d.pecas else 0 end) as pecas_sobra_anterior,
         sum(case when d.origem = 4 then d.pecas else 0 end) as pecas_condenacao
    from fontes_detalhe d
    join produtos_figura pr on pr.sequencial_produto = d.sequencial_produto
   where (d.origem = 5 or pr.conta_producao = 1)
     and (cast(:ordem as integer) = 0 or d.id_tabela_pcp = cast(:ordem as integer))
   group by d.id_tabela_pcp
)
select op.id_tabela_pcp as ORDEM, op.descricao as DESCRICAO, op.data_programacao as DATA,
       lp.descricao as LINHA, op.operacao as OPERACAO,
       o.pecas as PECAS, o.caixas as CAIXAS,
       o.peso_produzido as PESO_PRODUZIDO, o.peso_sobra_periodo as PESO_SOBRA_PERIODO,
       o.peso_sobra_anterior as PESO_SOBRA_ANTERIOR, o.peso_condenacao as PESO_CONDENACAO,
       o.peso as PESO,
       o.caixas_produzidas as CAIXAS_PRODUZIDAS, o.pecas_produzidas as PECAS_PRODUZIDAS,
       o.pecas_sobra_periodo as PECAS_SOBRA_PERIODO, o.pecas_sobra_anterior as PECAS_SOBRA_ANTERIOR,
       o.pecas_condenacao as PECAS_CONDENACAO, o.pecas + o.pecas_condenacao as PECAS_PROD_COND,
       zemor_arredonda(o.peso + o.peso_condenacao, 3) as PESO_PROD_COND,
       case when sum(o.peso) over () = 0 then 0
            else zemor_arredonda(o.peso * 100.0 / sum(o.peso) over (), 3) end as PARTICIPACAO
  from por_ordem o
  join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = o.id_tabela_pcp
  join zemor_pcp.linha_producao lp on lp.id_linha_producao = op.id_linha_producao
 order by op.data_programacao, op.id_tabela_pcp
