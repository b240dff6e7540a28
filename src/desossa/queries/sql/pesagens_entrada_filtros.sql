/* Included by entradas_materia_prima.sql and the drill-down's base of a
   computed figure: the run's weighings of the chosen orders this output
   covers, in the period and lot. Starts with "from"; ends inside the
   "where", so an includer may add conditions. */
    from zemor_pesagens_execucao k
    join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = k.id_tabela_pcp
    join zemor_pcp.parametro_lote l on l.id_parametro_lote = k.id_parametro_lote
   where k.id_tabela_pcp in (select ordens_saida.id_tabela_pcp from ordens_saida)
     and op.data_programacao between zemor_trunc_dia(:data_movimento) and zemor_trunc_dia(:data_movimento_final)
     and l.numero_lote = case when cast(:parametro_lote as integer) = 0 then l.numero_lote else cast(:parametro_lote as integer) end
