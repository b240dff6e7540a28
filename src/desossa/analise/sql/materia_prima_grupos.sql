/* Each raw material once per output group it feeds, for the raw material of
   each group that movimentos_analise.sql leaves to the program. */
select distinct gm.sequencial_produto as SEQUENCIAL_PRODUTO, gm.id_grupo as ID_GRUPO
  from zemor_pcp.grupo_materia_prima gm
