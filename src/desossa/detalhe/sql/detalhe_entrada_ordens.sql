/* The orders a computed figure is split over: each order of the family's
   output with its input (pieces and net weight). The figure's share is
   written in afterwards; PESO and PARTICIPACAO hold its place. */
with
/* @inclui ordens_saida.sql */
/* @inclui detalhe_entrada_figura.sql */
por_ordem as (
  select e.id_tabela_pcp, sum(e.quantidade) as pecas, zemor_arredonda(sum(e.peso_liquido), 3) as peso_entrada
    from entradas_figura e
   group by e.id_tabela_pcp
)
select op.id_tabela_pcp as ORDEM, op.descricao as DESCRICAO, op.data_programacao as DATA,
       lp.descricao as LINHA, op.operacao as OPERACAO, o.pecas as PECAS_ENTRADA, o.peso_entrada as PESO_ENTRADA,
       0.0 as PESO_PESADO, 0.0 as PESO_RATEADO,
       0.0 as PESO, 0.0 as PARTICIPACAO
  from por_ordem o
  join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = o.id_tabela_pcp
  join zemor_pcp.linha_producao lp on lp.id_linha_producao = op.id_linha_producao
 order by op.data_programacao, op.id_tabela_pcp
