/* Included by the raw-material drill-down statements after their joins (op,
   f, lp, l, mp, pr, grp, q and the slaughter line as id_linha_abate_figura):
   the raw-material statement's own filters, then the figure clicked. Starts
   with "where". */
/* @inclui filtros_materia_prima.sql */
   /* the figure: its family under its process type, then what narrows it */
   and f.codigo_familia = cast(:familia_figura as integer)
   and case op.operacao when 'P' then 'P' when 'R' then 'R' else 'C' end
       = case cast(:operacao_figura as varchar(10)) when 'P' then 'P' when 'R' then 'R' else 'C' end
   and (cast(:com_operacao as integer) = 0 or op.operacao = cast(:operacao_figura as varchar(10)))
   and (cast(:produto_figura as integer) = 0 or mp.codigo_produto = cast(:produto_figura as integer))
   and (cast(:com_procedencia as integer) = 0 or pr.descricao = cast(:procedencia as varchar(100)))
   and (cast(:com_classificacao as integer) = 0
        or coalesce(q.descricao, '') = cast(:classificacao as varchar(100)))
   and (cast(:com_grupo as integer) = 0
        or coalesce(zemor_texto_numero(grp.codigo_grupo), '') || '-' || coalesce(grp.descricao, '')
           = cast(:grupo_figura as varchar(100)))
   and (cast(:com_linha_abate as integer) = 0
        or coalesce(id_linha_abate_figura, 0) = cast(:id_linha_abate as integer))
   and (cast(:ordem as integer) = 0 or op.id_tabela_pcp = cast(:ordem as integer))
