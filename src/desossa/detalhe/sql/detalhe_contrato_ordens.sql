/* The production orders behind a figure of the contract output, from the
   run's lots and earlier leftover of every store (detalhe_saida_execucao.sql),
   the orders' condemnation and the production outside the lots
   (detalhe_contrato_avulsa.sql): per order its boxes and pieces, the
   produced, period-leftover, earlier-leftover and condemned weights, the net
   weight that makes the figure, and its share. */
with
/* @inclui ordens_saida.sql */
/* @inclui detalhe_saida_figura.sql */
fontes_registros as materialized (
/* @inclui detalhe_saida_execucao.sql */
  union all
  select a.id_tabela_pcp, a.sequencial_produto, a.origem, a.id_ordem_venda, a.caixas, a.pecas, a.peso
    from (
/* @inclui detalhe_contrato_avulsa.sql */
         ) a
),
/* @inclui detalhe_contrato_figura.sql */
por_ordem as (
  select d.id_tabela_pcp,
         sum(case when d.origem = 4 then 0 when d.origem = 3 then -d.caixas else d.caixas end) as caixas,
         sum(case when d.origem = 4 then 0 when d.origem = 3 then -d.pecas else d.pecas end) as pecas,
         zemor_arredonda(sum(case when d.origem in (1, 5, 6, 7) then d.peso else 0 end), 3) as peso_produzido,
         zemor_arredonda(sum(case when d.origem = 2 then d.peso else 0 end), 3) as peso_sobra_periodo,
         zemor_arredonda(sum(case when d.origem = 3 then d.peso else 0 end), 3) as peso_sobra_anterior,
         zemor_arredonda(sum(case when d.origem = 4 then d.peso else 0 end), 3) as peso_condenacao,
         zemor_arredonda(sum(case when d.origem = 4 then 0 when d.origem = 3 then -d.peso else d.peso end), 3) as peso
    from fontes_detalhe d
   where cast(:ordem as integer) = 0 or d.id_tabela_pcp = cast(:ordem as integer)
   group by d.id_tabela_pcp
)
select op.id_tabela_pcp as ORDEM, op.descricao as DESCRICAO, op.data_programacao as DATA,
       lp.descricao as LINHA, op.operacao as OPERACAO,
       o.pecas as PECAS, o.caixas as CAIXAS,
       o.peso_produzido as PESO_PRODUZIDO, o.peso_sobra_periodo as PESO_SOBRA_PERIODO,
       o.peso_sobra_anterior as PESO_SOBRA_ANTERIOR, o.peso_condenacao as PESO_CONDENACAO,
       o.peso as PESO,
       case when sum(o.peso) over () = 0 then 0
            else zemor_arredonda(o.peso * 100.0 / sum(o.peso) over (), 3) end as PARTICIPACAO
  from por_ordem o
  join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = o.id_tabela_pcp
  join zemor_pcp.linha_producao lp on lp.id_linha_producao = op.id_linha_producao
 order by op.data_programacao, op.id_tabela_pcp
