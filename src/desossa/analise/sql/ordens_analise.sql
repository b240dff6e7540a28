/* Each covered production order of the period with its raw material, its
   weighed output (made, leftover made, condemned) and whether its closing
   recorded standards. */
with
/* @inclui ordens_cobertas.sql */
/* @inclui movimentos_balanco.sql */
somas as (
  select m.id_tabela_pcp,
         sum(case when m.tipo_movimento = 'ENTRADA' then m.peso else 0 end) as entrada,
         sum(case when m.tipo_movimento in ('PRODUCAO', 'SOBRA_PERIODO', 'CONDENACAO', 'FORA') then m.peso else 0 end) as saida
    from movimentos m
   group by m.id_tabela_pcp
)
select oc.operacao as OPERACAO, f.codigo_familia as CODIGO_FAMILIA, oc.id_tabela_pcp as ID_TABELA_PCP,
       zemor_arredonda(coalesce(s.entrada, 0), 3) as ENTRADA, zemor_arredonda(coalesce(s.saida, 0), 3) as SAIDA,
       case when exists (select 1 from zemor_pcp.tabela_pcp_rendimento r where r.id_tabela_pcp = oc.id_tabela_pcp)
            then 1 else 0 end as PADROES_GRAVADOS
  from ordens_cobertas oc
  join zemor_pcp.familia f on f.id_familia = oc.id_familia
  left join somas s on s.id_tabela_pcp = oc.id_tabela_pcp
 where oc.data_programacao between zemor_trunc_dia(:data_movimento) and zemor_trunc_dia(:data_movimento_final)
 order by oc.operacao, f.codigo_familia, oc.id_tabela_pcp
