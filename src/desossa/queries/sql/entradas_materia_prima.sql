/* Included by produtos_saida.sql: both outputs take the same raw-material
   input. Ends with the comma of the next level. */
/* Level 3: raw-material input ("Entradas"): the run's weighings (read once
   per run, see pesagens_execucao.sql) of the chosen orders this output
   covers, counted and summed per raw material. Rows of other families could
   never meet this family's products, so the family is restricted here
   already. */
pesagens_entrada as (
  select k.sequencial_produto, op.id_familia,
         sum(k.quantidade) as quantidade,
         zemor_arredonda(sum(k.peso_liquido), 3) as peso_liquido
/* @inclui pesagens_entrada_filtros.sql */
   group by k.sequencial_produto, op.id_familia
),
/* Level 3, per group: each raw material with every output group it feeds
   (one row when it feeds none), with row numbers that pick one row of the
   product per total. */
entradas_grupo as (
  select pe.sequencial_produto, pe.id_familia, g.tipo_grupo, g.id_grupo, g.codigo_grupo,
         pe.quantidade,
         pe.peso_liquido as peso_grp,
         row_number() over (partition by pe.sequencial_produto, pe.id_familia
                            order by g.codigo_grupo, g.id_grupo) as repeticao_mp,
         row_number() over (partition by pe.sequencial_produto, pe.id_familia, g.id_grupo
                            order by g.codigo_grupo) as repeticao_gp,
         row_number() over (partition by pe.sequencial_produto, pe.id_familia, trunc(g.codigo_grupo)
                            order by g.codigo_grupo, g.id_grupo) as repeticao_gp_pai,
         row_number() over (partition by pe.sequencial_produto, pe.id_familia, g.tipo_grupo
                            order by g.codigo_grupo, g.id_grupo) as repeticao_tipo
    from pesagens_entrada pe
    left join zemor_pcp.grupo_materia_prima gm on gm.sequencial_produto = pe.sequencial_produto
    left join zemor_pcp.grupo g on g.id_grupo = gm.id_grupo
),
/* Level 3, second grouping: a raw material feeding several groups counts in
   each group, but once per parent group, group type and family. */
entradas as (
  select sequencial_produto, id_familia, tipo_grupo, id_grupo, codigo_grupo,
         sum(case when repeticao_gp = 1 then peso_grp else 0 end) as peso_gp,
         sum(case when repeticao_gp = 1 then quantidade else 0 end) as quantidade_gp,
         sum(sum(case when repeticao_gp_pai = 1 then peso_grp else 0 end))
           over (partition by id_familia, trunc(codigo_grupo)) as peso_gp_pai,
         sum(sum(case when repeticao_gp_pai = 1 then quantidade else 0 end))
           over (partition by id_familia, trunc(codigo_grupo)) as quantidade_gp_pai,
         sum(sum(case when repeticao_tipo = 1 then peso_grp else 0 end))
           over (partition by id_familia, tipo_grupo) as peso_tipo_gp,
         sum(sum(case when repeticao_tipo = 1 then quantidade else 0 end))
           over (partition by id_familia, tipo_grupo) as quantidade_tipo_gp,
         sum(sum(case when repeticao_mp = 1 then peso_grp else 0 end))
           over (partition by id_familia) as peso_total,
         sum(sum(case when repeticao_mp = 1 then quantidade else 0 end))
           over (partition by id_familia) as quantidade_total
    from entradas_grupo
   group by sequencial_produto, id_familia, tipo_grupo, id_grupo, codigo_grupo
),
/* The family's whole input, also when none of its output groups is mapped. */
entradas_familia as (
  select id_familia, max(peso_total) as peso_total, max(quantidade_total) as quantidade_total
    from entradas
   group by id_familia
),
