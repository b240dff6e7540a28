/* The run's weighed movements, once for the balance and the checks: one row
   per operation, family, production order, kind of movement and product.
   The product's and family's own codes, descriptions and standards come once
   each from produtos_analise.sql and familias_analise.sql, the groups'
   weighted standards from metas_analise.sql, and the raw material of each
   family and output group is summed by the program from the 'ENTRADA' rows
   (with materia_prima_grupos.sql), not joined to each of these rows. The
   program puts the rows in order, and leaves out those of a product no longer
   registered once it has counted their raw material. */
with
/* @inclui ordens_cobertas.sql */
/* @inclui movimentos_balanco.sql */
/* the kind as a number that sorts as its name does */
numerados as (
  select m.operacao, m.id_familia, m.id_tabela_pcp, m.sequencial_produto, m.pecas, m.peso,
         case m.tipo_movimento when 'CONDENACAO' then 0 when 'ENTRADA' then 1 when 'FORA' then 2
                               when 'PRODUCAO' then 3 when 'SOBRA_ANTERIOR' then 4 when 'SOBRA_PERIODO' then 5
         end as tipo
    from movimentos m
)
select m.operacao as OPERACAO, m.id_familia as ID_FAMILIA, m.id_tabela_pcp as ID_TABELA_PCP,
       m.tipo as TIPO_MOVIMENTO, m.sequencial_produto as SEQUENCIAL_PRODUTO,
       m.pecas as PECAS, zemor_arredonda(m.peso, 3) as PESO
  from numerados m
