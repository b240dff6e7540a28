/* Each covered production order of the period, and whether its closing
   recorded standards. */
with
/* @inclui ordens_cobertas.sql */
gravadas as (
  select distinct r.id_tabela_pcp from zemor_pcp.tabela_pcp_rendimento r
)
select oc.operacao as OPERACAO, f.codigo_familia as CODIGO_FAMILIA, oc.id_tabela_pcp as ID_TABELA_PCP,
       case when gr.id_tabela_pcp is null then 0 else 1 end as PADROES_GRAVADOS
  from ordens_cobertas oc
  join zemor_pcp.familia f on f.id_familia = oc.id_familia
  left join gravadas gr on gr.id_tabela_pcp = oc.id_tabela_pcp
 where oc.data_programacao between zemor_trunc_dia(:data_movimento) and zemor_trunc_dia(:data_movimento_final)
 order by oc.operacao, f.codigo_familia, oc.id_tabela_pcp
