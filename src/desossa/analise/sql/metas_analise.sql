/* The weighted standard of each group, as the host routine records it, per
   operation and family of the covered orders. */
with
/* @inclui ordens_cobertas.sql */
meta as (
  select oc.operacao, oc.id_familia, r.id_grupo,
         zemor_arredonda(sum(r.rendimento_padrao * r.peso_materia_prima) / sum(r.peso_materia_prima), 4) as meta_ponderada
    from zemor_pcp.tabela_pcp_rendimento r
    join ordens_cobertas oc on oc.id_tabela_pcp = r.id_tabela_pcp
   where oc.data_programacao between zemor_trunc_dia(:data_movimento) and zemor_trunc_dia(:data_movimento_final)
   group by oc.operacao, oc.id_familia, r.id_grupo
  having sum(r.peso_materia_prima) > 0
)
select mt.operacao as OPERACAO, mt.id_familia as ID_FAMILIA, mt.id_grupo as ID_GRUPO,
       mt.meta_ponderada as META_PONDERADA
  from meta mt
 where mt.id_familia is not null and mt.id_grupo is not null
