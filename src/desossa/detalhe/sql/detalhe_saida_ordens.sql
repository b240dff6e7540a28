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
/* @inclui detalhe_saida_somas_ordem.sql */
    from fontes_detalhe d
    join produtos_figura pr on pr.sequencial_produto = d.sequencial_produto
   where (d.origem = 5 or pr.conta_producao = 1)
     and (cast(:ordem as integer) = 0 or d.id_tabela_pcp = cast(:ordem as integer))
   group by d.id_tabela_pcp
)
/* @inclui detalhe_saida_ordens_linhas.sql */
