/* Included by the output drill-down's lots statements inside their level of
   sources, after a level ordens_figura (the orders asked for): the lots
   these orders made, the leftover of earlier days their weighings read and
   their condemnation, one row each, under the rules of the run's tables
   (lotes_execucao.sql, sobras_execucao.sql), with the sales order each lot
   was made for (none for the period's leftover and condemnation). PESO is
   what the row adds to the figure (earlier leftover subtracts, condemnation
   stays apart in PESO_CONDENACAO). Stores as in detalhe_saida_execucao.sql.
   No comma at the end: the including level may add sources. */
  /* lots these orders made; a lot cancelled on its production day never existed */
  select le.id_tabela_pcp, le.sequencial_produto, case when l.sobra_producao = 0 then 1 else 2 end as origem,
         case when l.sobra_producao = 0 then le.id_ordem_venda end as id_ordem_venda,
         le.id_lote_entrada as lote, le.data_producao as data_hora, 1 as caixas, le.quantidade as pecas,
         le.peso as peso_bruto, le.peso as peso, 0 as peso_condenacao
    from ordens_figura os
    join zemor_pcp.lote_entrada le on le.id_tabela_pcp = os.id_tabela_pcp
    join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = le.id_tabela_pcp
    join zemor_pcp.parametro_lote l on l.id_parametro_lote = le.id_parametro_lote
    left join zemor_mat.almoxarifado a on a.codigo_almoxarifado = le.codigo_almoxarifado
   where (cast(:todos_almoxarifados as integer) = 1 or a.codigo_empresa = l.codigo_empresa)
     and (le.cancelado = 0
          or (le.cancelado = 1 and zemor_trunc_dia(le.data_cancelamento) > zemor_trunc_dia(le.data_producao)))
     and l.origem = 'P' and l.rendimento = 1 and l.sobra_producao in (0, 1)
     and (l.sobra_producao = 1
          or op.data_programacao between zemor_trunc_dia(:data_movimento) and zemor_trunc_dia(:data_movimento_final))
     and l.numero_lote = case when cast(:parametro_lote as integer) = 0 then l.numero_lote else cast(:parametro_lote as integer) end
  union all
  /* leftover of earlier days, one box per weighing that read it */
  select o.id_tabela_pcp, le.sequencial_produto, 3, le.id_ordem_venda, le.id_lote_entrada, pd.data_pesagem, -1,
         -le.quantidade, le.peso, -le.peso, 0
    from zemor_pec.pesagem_desossa pd
    join zemor_pcp.ordem_producao o on o.id_ordem_producao = pd.id_ordem_producao
    join zemor_pcp.lote_entrada le on le.id_lote_entrada = pd.id_lote_entrada
    join zemor_pcp.parametro_lote l on l.id_parametro_lote = le.id_parametro_lote
    left join zemor_mat.almoxarifado a on a.codigo_almoxarifado = le.codigo_almoxarifado
   /* the orders' weighings through their index, never a scan of every weighing */
   where pd.id_ordem_producao in (select op.id_ordem_producao
                                    from zemor_pcp.ordem_producao op
                                   where op.id_tabela_pcp in (select os.id_tabela_pcp from ordens_figura os))
     and (cast(:todos_almoxarifados as integer) = 1 or a.codigo_empresa = l.codigo_empresa)
     and l.origem = 'P' and l.rendimento = 1 and l.sobra_producao = 1
     and (le.cancelado = 0
          or (le.cancelado = 1 and zemor_trunc_dia(le.data_cancelamento) > zemor_trunc_dia(le.data_producao)))
     and l.numero_lote = case when cast(:parametro_lote as integer) = 0 then l.numero_lote else cast(:parametro_lote as integer) end
  union all
  select mc.id_tabela_pcp, mc.sequencial_produto, 4, cast(null as integer), mc.id_movimento_condenacao,
         mc.data_movimento, 1, mc.quantidade, mc.peso, 0, mc.peso
    from ordens_figura os
    join zemor_pcp.movimento_condenacao mc on mc.id_tabela_pcp = os.id_tabela_pcp
   where mc.data_movimento >= zemor_trunc_dia(:data_movimento)
     and zemor_trunc_dia(mc.data_movimento) <= zemor_trunc_dia(:data_movimento_final)
