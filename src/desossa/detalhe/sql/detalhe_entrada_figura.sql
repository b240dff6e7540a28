/* Included by the statements of a figure the band calculation computes:
   the family's input as the output takes it (pesagens_entrada in
   entradas_materia_prima.sql), one row per lot read, its net weight the base
   the figure is split by. Ends with the comma of the next level. */
entradas_figura as (
  select k.id_tabela_pcp, k.id_lote_entrada, k.sequencial_produto, k.quantidade, k.peso_liquido
/* @inclui pesagens_entrada_filtros.sql */
     and (cast(:ordem as integer) = 0 or k.id_tabela_pcp = cast(:ordem as integer))
),
