/* The run's weighed movements, once for the balance and the checks: one row
   per operation, family, production order, kind of movement and product,
   with the raw material mapped to the product's group and the family's raw
   material. The product's and family's own codes, descriptions and standards
   come once each from produtos_analise.sql and familias_analise.sql, and the
   groups' weighted standards from metas_analise.sql, not on each of these
   rows; the program puts the rows in order. */
with
/* @inclui ordens_cobertas.sql */
/* @inclui movimentos_balanco.sql */
entrada_produto as (
  select m.operacao, m.id_familia, m.sequencial_produto, sum(m.peso) as peso
    from movimentos m
   where m.tipo_movimento = 'ENTRADA'
   group by m.operacao, m.id_familia, m.sequencial_produto
),
/* rounded here, once per family and group, not on each movement row */
entrada_familia as (
  select e.operacao, e.id_familia, zemor_arredonda(sum(e.peso), 3) as peso
    from entrada_produto e
   group by e.operacao, e.id_familia
),
/* each raw material once per output group it feeds */
entrada_grupo as (
  select e.operacao, e.id_familia, gm.id_grupo, zemor_arredonda(sum(e.peso), 3) as peso
    from entrada_produto e
    join (select distinct gm.sequencial_produto, gm.id_grupo from zemor_pcp.grupo_materia_prima gm) gm
      on gm.sequencial_produto = e.sequencial_produto
   group by e.operacao, e.id_familia, gm.id_grupo
)
select m.operacao as OPERACAO, m.id_familia as ID_FAMILIA,
       m.id_tabela_pcp as ID_TABELA_PCP, m.tipo_movimento as TIPO_MOVIMENTO,
       m.sequencial_produto as SEQUENCIAL_PRODUTO,
       m.pecas as PECAS, zemor_arredonda(m.peso, 3) as PESO,
       eg.peso as PESO_GP_ENT,
       ef.peso as PESO_TOTAL_ENT
  from movimentos m
  join zemor_ven.produto pr on pr.sequencial_produto = m.sequencial_produto
  left join zemor_pcp.grupo g on g.id_grupo = pr.id_grupo
  left join entrada_grupo eg on eg.operacao = m.operacao and eg.id_familia = m.id_familia and eg.id_grupo = g.id_grupo
  left join entrada_familia ef on ef.operacao = m.operacao and ef.id_familia = m.id_familia
