/* Included by the statements of a figure the band calculation computes:
   the family's input as the output takes it (pesagens_entrada in
   entradas_materia_prima.sql), one row per lot read, its net weight the base
   the figure is split by. Ends with the comma of the next level. */
entradas_figura as (
  select k.id_tabela_pcp, k.id_lote_entrada, k.sequencial_produto, k.quantidade, k.peso_liquido
    from zemor_pesagens_execucao k
    join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = k.id_tabela_pcp
    join zemor_pcp.parametro_lote l on l.id_parametro_lote = k.id_parametro_lote
   where k.id_tabela_pcp in (select ordens_saida.id_tabela_pcp from ordens_saida)
     and op.data_programacao between zemor_trunc_dia(:data_movimento) and zemor_trunc_dia(:data_movimento_final)
     and l.numero_lote = case when cast(:parametro_lote as integer) = 0 then l.numero_lote else cast(:parametro_lote as integer) end
     and (cast(:ordem as integer) = 0 or k.id_tabela_pcp = cast(:ordem as integer))
),
