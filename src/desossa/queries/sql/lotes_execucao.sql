/* The run's production lots, read once for every output of the run: the
   lots of the listed production orders, a lot cancelled on its production
   day left out, counted and summed per programmed order, lot parameter,
   product, store and the sales order they were made for. PostgreSQL runs
   lotes_execucao_servidor.sql instead: a change here goes there too. */
select le.id_tabela_pcp, le.id_parametro_lote, le.sequencial_produto, le.codigo_almoxarifado, le.id_ordem_venda,
       count(*) as caixas, sum(le.quantidade) as pecas, sum(le.peso) as peso
  from zemor_pcp.lote_entrada le
 where le.id_tabela_pcp in (select cast(ci.numero as integer) from zemor.clausula_in ci where ci.chave = 1)
   /* a lot cancelled on its production day never existed */
   and (le.cancelado = 0
        or (le.cancelado = 1 and zemor_trunc_dia(le.data_cancelamento) > zemor_trunc_dia(le.data_producao)))
 group by le.id_tabela_pcp, le.id_parametro_lote, le.sequencial_produto, le.codigo_almoxarifado, le.id_ordem_venda
