/* Included by the output drill-down statements among their levels, after
   ordens_saida.sql: the products the figure clicked covers, read from the
   products and groups alone before any source is joined (a figure's products
   are a few of the plant's), and the orders asked for. A group measured by
   stock counts its stock entries only (conta_producao 0). The by-products'
   line takes ordinary groups only (so_grupos_comuns). Ends with the comma of
   the next level. */
produtos_figura as materialized (
  select pr.sequencial_produto, pr.codigo_produto,
         case when coalesce(g.apuracao_rendimento, 'P') = 'P' then 1 else 0 end as conta_producao
    from zemor_ven.produto pr
    left join zemor_pcp.grupo g on g.id_grupo = pr.id_grupo
   where (cast(:produto_figura as integer) = 0 or pr.codigo_produto = cast(:produto_figura as integer))
     and (cast(:id_grupo as integer) = 0 or g.id_grupo = cast(:id_grupo as integer))
     and (cast(:com_grupo_pai as integer) = 0 or trunc(g.codigo_grupo) = cast(:grupo_pai as integer))
     and (cast(:so_grupos_comuns as integer) = 0 or coalesce(g.apuracao_rendimento, 'P') not in ('R', 'D'))
     and (cast(:tipo_figura as varchar(20)) = ''
          or case when g.tipo_grupo = 'P' then 'PRODUTO' else 'SUB-PRODUTO' end = cast(:tipo_figura as varchar(20)))
),
/* The orders asked for, before any lot is read: one order's lots are a few
   hundred, the family's many thousands. */
ordens_figura as (
  select os.id_tabela_pcp
    from ordens_saida os
   where cast(:ordem as integer) = 0 or os.id_tabela_pcp = cast(:ordem as integer)
),
