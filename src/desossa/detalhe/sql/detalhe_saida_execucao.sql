/* Included by the output drill-down's orders statements inside their level
   of sources, after ordens_saida.sql: the run's lots and earlier leftover
   (lotes_execucao.sql, sobras_execucao.sql) and the orders' condemnation,
   each row with the sales order its lots were made for (none for the
   period's leftover and condemnation). Boxes, pieces and weight are as
   recorded; the orders statement gives them their sign. The products output
   counts the lots in a store of their lot parameter's company, the output
   broken by sales order those of every store (todos_almoxarifados). No
   comma at the end: the including level may add sources. origem: 1
   production, 2 leftover of the period, 3 leftover of earlier days, 4
   condemnation. */
  select k.id_tabela_pcp, k.sequencial_produto, case when l.sobra_producao = 0 then 1 else 2 end as origem,
         case when l.sobra_producao = 0 then k.id_ordem_venda end as id_ordem_venda,
         k.caixas, k.pecas, k.peso
    from zemor_lotes_execucao k
    join zemor_pcp.parametro_lote l on l.id_parametro_lote = k.id_parametro_lote
    left join zemor_mat.almoxarifado a on a.codigo_almoxarifado = k.codigo_almoxarifado
    join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = k.id_tabela_pcp
   where (cast(:todos_almoxarifados as integer) = 1 or a.codigo_empresa = l.codigo_empresa)
     and k.id_tabela_pcp in (select ordens_saida.id_tabela_pcp from ordens_saida)
     and l.origem = 'P' and l.rendimento = 1 and l.sobra_producao in (0, 1)
     and (l.sobra_producao = 1
          or op.data_programacao between zemor_trunc_dia(:data_movimento) and zemor_trunc_dia(:data_movimento_final))
     and l.numero_lote = case when cast(:parametro_lote as integer) = 0 then l.numero_lote else cast(:parametro_lote as integer) end
  union all
  select s.id_tabela_pcp, s.sequencial_produto, 3, s.id_ordem_venda, s.caixas, s.pecas, s.peso
    from zemor_sobras_execucao s
    join zemor_pcp.parametro_lote l on l.id_parametro_lote = s.id_parametro_lote
    left join zemor_mat.almoxarifado a on a.codigo_almoxarifado = s.codigo_almoxarifado
   where (cast(:todos_almoxarifados as integer) = 1 or a.codigo_empresa = l.codigo_empresa)
     and s.id_tabela_pcp in (select ordens_saida.id_tabela_pcp from ordens_saida)
     and l.numero_lote = case when cast(:parametro_lote as integer) = 0 then l.numero_lote else cast(:parametro_lote as integer) end
  union all
  select mc.id_tabela_pcp, mc.sequencial_produto, 4, cast(null as integer), 1, mc.quantidade, mc.peso
    from ordens_saida os
    join zemor_pcp.movimento_condenacao mc on mc.id_tabela_pcp = os.id_tabela_pcp
   where mc.data_movimento >= zemor_trunc_dia(:data_movimento)
     and zemor_trunc_dia(mc.data_movimento) <= zemor_trunc_dia(:data_movimento_final)
