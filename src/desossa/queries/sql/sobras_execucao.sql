/* The run's earlier leftover, read once for every output of the run: the
   weighings of the listed production orders that read a lot of leftover
   production (origin 'P', counted in the yield), a lot cancelled on its
   production day left out; one box per weighing, with the lot's pieces and
   weight, summed per programmed order, lot parameter, product, store and
   the sales order the lot was made for. */
/* driven from the few weighings that read a lot, not from every weighing of
   the orders: taken apart first, or the planner starts from the orders */
with lidas as materialized (
  select pd.id_ordem_producao, pd.id_lote_entrada
    from zemor_pec.pesagem_desossa pd
   where pd.id_lote_entrada is not null
)
select o.id_tabela_pcp, le.id_parametro_lote, le.sequencial_produto, le.codigo_almoxarifado, le.id_ordem_venda,
       count(*) as caixas, sum(le.quantidade) as pecas, sum(le.peso) as peso
  from lidas pd
  join zemor_pcp.lote_entrada le on le.id_lote_entrada = pd.id_lote_entrada
  join zemor_pcp.parametro_lote l on l.id_parametro_lote = le.id_parametro_lote
  join zemor_pcp.ordem_producao o on o.id_ordem_producao = pd.id_ordem_producao
 where o.id_tabela_pcp in (select cast(ci.numero as integer) from zemor.clausula_in ci where ci.chave = 1)
   and l.origem = 'P' and l.rendimento = 1 and l.sobra_producao = 1
   and (le.cancelado = 0
        or (le.cancelado = 1 and zemor_trunc_dia(le.data_cancelamento) > zemor_trunc_dia(le.data_producao)))
 group by o.id_tabela_pcp, le.id_parametro_lote, le.sequencial_produto, le.codigo_almoxarifado, le.id_ordem_venda
