/* The run's production lots on the server: the same rows as
   lotes_execucao.sql, summed order by order. Each order's lots come out of
   lote_entrada_op already in the order of the five keys, so each order's
   groups are summed as they pass: summing every listed order's lots at once
   kept a hash of every group of the run. */
select k.*
  from (select distinct cast(ci.numero as integer) as id_tabela_pcp
          from zemor.clausula_in ci
         where ci.chave = 1) o
 cross join lateral (
       select le.id_tabela_pcp, le.id_parametro_lote, le.sequencial_produto, le.codigo_almoxarifado, le.id_ordem_venda,
              count(*) as caixas, sum(le.quantidade) as pecas, sum(le.peso) as peso
         from zemor_pcp.lote_entrada le
        where le.id_tabela_pcp = o.id_tabela_pcp
          /* a lot cancelled on its production day never existed */
          and (le.cancelado = 0
               or (le.cancelado = 1 and zemor_trunc_dia(le.data_cancelamento) > zemor_trunc_dia(le.data_producao)))
        group by le.id_tabela_pcp, le.id_parametro_lote, le.sequencial_produto, le.codigo_almoxarifado,
                 le.id_ordem_venda) k
