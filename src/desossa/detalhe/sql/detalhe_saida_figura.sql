/* Included by the output drill-down statements after "from fontes_detalhe d"
   and the joins of the product (pr) and its group (g): the groups the
   output counts, then the figure clicked. Starts with "where". */
 where (d.origem = 5 or coalesce(g.apuracao_rendimento, 'P') = 'P')
   and (cast(:produto_figura as integer) = 0 or pr.codigo_produto = cast(:produto_figura as integer))
   and (cast(:id_grupo as integer) = 0 or g.id_grupo = cast(:id_grupo as integer))
   and (cast(:com_grupo_pai as integer) = 0 or trunc(g.codigo_grupo) = cast(:grupo_pai as integer))
   and (cast(:tipo_figura as varchar(20)) = ''
        or case when g.tipo_grupo = 'P' then 'PRODUTO' else 'SUB-PRODUTO' end = cast(:tipo_figura as varchar(20)))
   and (cast(:ordem as integer) = 0 or d.id_tabela_pcp = cast(:ordem as integer))
