/* The run's output per operation, family, product and production order, with
   what the report weighs it against: the product's and its group's standards,
   the group's weighted standard recorded by the closed orders, the raw
   material mapped to its group and the family's raw material. Weighed
   movements only (see movimentos_balanco.sql): the net output as the report
   counts it, made plus leftover made less leftover weighed in. */
with
/* @inclui ordens_cobertas.sql */
/* @inclui movimentos_balanco.sql */
liquido as (
  select m.operacao, m.id_familia, m.id_tabela_pcp, m.sequencial_produto,
         sum(case when m.tipo_movimento = 'SOBRA_ANTERIOR' then -m.peso else m.peso end) as peso
    from movimentos m
   where m.tipo_movimento in ('PRODUCAO', 'SOBRA_PERIODO', 'SOBRA_ANTERIOR')
   group by m.operacao, m.id_familia, m.id_tabela_pcp, m.sequencial_produto
),
/* the weighted standard of each group, as the host routine records it, per
   operation and family */
meta as (
  select oc.operacao, oc.id_familia, r.id_grupo,
         zemor_arredonda(sum(r.rendimento_padrao * r.peso_materia_prima) / sum(r.peso_materia_prima), 4) as meta_ponderada
    from zemor_pcp.tabela_pcp_rendimento r
    join ordens_cobertas oc on oc.id_tabela_pcp = r.id_tabela_pcp
   where oc.data_programacao between zemor_trunc_dia(:data_movimento) and zemor_trunc_dia(:data_movimento_final)
   group by oc.operacao, oc.id_familia, r.id_grupo
  having sum(r.peso_materia_prima) > 0
),
entrada_produto as (
  select m.operacao, m.id_familia, m.sequencial_produto, sum(m.peso) as peso
    from movimentos m
   where m.tipo_movimento = 'ENTRADA'
   group by m.operacao, m.id_familia, m.sequencial_produto
),
entrada_familia as (
  select e.operacao, e.id_familia, sum(e.peso) as peso
    from entrada_produto e
   group by e.operacao, e.id_familia
),
/* each raw material once per output group it feeds */
entrada_grupo as (
  select e.operacao, e.id_familia, gm.id_grupo, sum(e.peso) as peso
    from entrada_produto e
    join (select distinct gm.sequencial_produto, gm.id_grupo from zemor_pcp.grupo_materia_prima gm) gm
      on gm.sequencial_produto = e.sequencial_produto
   group by e.operacao, e.id_familia, gm.id_grupo
)
select l.operacao as OPERACAO, coalesce(f.codigo_familia, 999) as CODIGO_FAMILIA, l.id_tabela_pcp as ID_TABELA_PCP,
       pr.sequencial_produto as SEQUENCIAL_PRODUTO, pr.codigo_produto as CODIGO_PRODUTO,
       pr.descricao as DESCRICAO_PRODUTO,
       g.id_grupo as ID_GRUPO, g.codigo_grupo as CODIGO_GRUPO, trunc(g.codigo_grupo) as GRUPO_PAI,
       g.descricao as GRUPO, case when g.tipo_grupo = 'P' then 'PRODUTO' else 'SUB-PRODUTO' end as TIPO,
       zemor_arredonda(l.peso, 3) as PESO,
       case when l.operacao in ('R', 'C') then coalesce(pr.rendimento_reprocesso, 0)
            else coalesce(pr.rendimento_padrao, 0) end as PADRAO_PRODUTO,
       coalesce(g.rendimento_padrao, 0) as PADRAO_GRUPO,
       mt.meta_ponderada as META_PONDERADA,
       zemor_arredonda(eg.peso, 3) as PESO_GP_ENT,
       zemor_arredonda(ef.peso, 3) as PESO_TOTAL_ENT
  from liquido l
  join zemor_ven.produto pr on pr.sequencial_produto = l.sequencial_produto
  left join zemor_pcp.grupo g on g.id_grupo = pr.id_grupo
  left join zemor_pcp.familia f on f.id_familia = l.id_familia
  left join meta mt on mt.operacao = l.operacao and mt.id_familia = l.id_familia and mt.id_grupo = g.id_grupo
  left join entrada_grupo eg on eg.operacao = l.operacao and eg.id_familia = l.id_familia and eg.id_grupo = g.id_grupo
  left join entrada_familia ef on ef.operacao = l.operacao and ef.id_familia = l.id_familia
 order by l.operacao, coalesce(f.codigo_familia, 999), g.codigo_grupo, pr.codigo_produto, l.id_tabela_pcp
