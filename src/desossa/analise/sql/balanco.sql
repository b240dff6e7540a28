/* The run's mass balance: per operation, family and item (raw material,
   leftover carried in, cuts, each by-product parent group, condemnation,
   leftover carried out, and each parent group of what the room weighed out
   that the report does not count) its pieces and kilograms, rounded to the gram. The
   loss and the totals are the caller's sums of these rows. */
with
/* @inclui ordens_cobertas.sql */
/* @inclui movimentos_balanco.sql */
itens as (
  select m.operacao, m.id_familia,
         case when m.tipo_movimento not in ('PRODUCAO', 'FORA') then m.tipo_movimento
              when m.tipo_movimento = 'FORA' then 'FORA'
              when g.tipo_grupo = 'P' then 'CORTES'
              else 'SUBPRODUTO' end as item,
         case when m.tipo_movimento = 'FORA' or (m.tipo_movimento = 'PRODUCAO' and coalesce(g.tipo_grupo, 'S') <> 'P')
              then trunc(g.codigo_grupo) end as grupo_pai,
         m.pecas, m.peso
    from movimentos m
    join zemor_ven.produto pr on pr.sequencial_produto = m.sequencial_produto
    left join zemor_pcp.grupo g on g.id_grupo = pr.id_grupo
)
select i.operacao as OPERACAO, coalesce(f.codigo_familia, 999) as CODIGO_FAMILIA,
       coalesce(f.descricao, '(SEM FAMILIA)') as NOME_FAMILIA, i.item as ITEM, i.grupo_pai as GRUPO_PAI,
       (select min(gp.descricao) from zemor_pcp.grupo gp where gp.codigo_grupo = i.grupo_pai) as DESCRICAO_GRUPO_PAI,
       sum(i.pecas) as PECAS, zemor_arredonda(sum(i.peso), 3) as PESO
  from itens i
  left join zemor_pcp.familia f on f.id_familia = i.id_familia
 group by i.operacao, f.codigo_familia, f.descricao, i.item, i.grupo_pai
 order by i.operacao, coalesce(f.codigo_familia, 999), i.item, i.grupo_pai
