/* The production orders behind a figure of the contract output, from the
   run's lots and earlier leftover of every store (detalhe_saida_execucao.sql),
   the orders' condemnation and the production outside the lots
   (detalhe_contrato_avulsa.sql): per order its boxes and pieces, the
   produced, period-leftover, earlier-leftover and condemned weights, the net
   weight that makes the figure, the counts the report prints beside them
   (named as its columns), and its share. */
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
/* @inclui detalhe_saida_somas_ordem.sql */
    from fontes_detalhe d
   where cast(:ordem as integer) = 0 or d.id_tabela_pcp = cast(:ordem as integer)
   group by d.id_tabela_pcp
)
/* @inclui detalhe_saida_ordens_linhas.sql */
