/* Included after a "with": the covered production orders of the run, as
   gravaOrdensCobertas wrote them (ordens_cobertas_grava.sql), each found by
   its key. Ends with the comma of the next level. */
ordens_cobertas as not materialized (
  select oc.id_tabela_pcp, oc.operacao, oc.id_familia, oc.data_programacao, oc.codigo_empresa
    from zemor_ordens_cobertas oc
),
