/* The production orders of the filters, for a run with a blank order box.
   Mother order and lot are left to the report queries. */
select t.id_tabela_pcp as ID_TABELA_PCP, t.descricao as DESCRICAO
  from zemor_pcp.tabela_pcp t
  join zemor_pcp.familia f on f.id_familia = t.id_familia
  join zemor_pcp.linha_producao l on l.id_linha_producao = t.id_linha_producao
 where t.origem = 'P'
   and l.codigo_empresa = case when cast(:codigo_empresa as integer) = 0 then l.codigo_empresa
                               else cast(:codigo_empresa as integer) end
   and t.data_programacao between zemor_trunc_dia(:data_inicial) and zemor_trunc_dia(:data_final)
   and t.id_linha_producao = case when cast(:linha_producao as integer) = 0 then t.id_linha_producao
                                  else cast(:linha_producao as integer) end
   and f.codigo_familia = case when cast(:codigo_familia as integer) = 0 then f.codigo_familia
                               else cast(:codigo_familia as integer) end
 order by t.id_tabela_pcp
