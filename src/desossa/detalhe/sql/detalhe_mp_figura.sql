/* Included by the raw-material drill-down statements after their joins (op,
   f, lp, l, mp, pr, grp, q and the slaughter line as id_linha_abate_figura):
   the raw-material statement's own filters, then the figure clicked. Starts
   with "where". */
 where op.data_programacao between zemor_trunc_dia(:data_movimento) and zemor_trunc_dia(:data_movimento_final)
   and l.numero_lote = case when cast(:parametro_lote as integer) = 0 then l.numero_lote
                            else cast(:parametro_lote as integer) end
   and f.codigo_familia = case when cast(:codigo_familia as integer) = 0 then f.codigo_familia
                               else cast(:codigo_familia as integer) end
   and lp.codigo_empresa = case when cast(:codigo_empresa as integer) = 0 then lp.codigo_empresa
                                else cast(:codigo_empresa as integer) end
   and op.id_linha_producao = case when cast(:id_linha_producao as integer) = 0 then op.id_linha_producao
                                   else cast(:id_linha_producao as integer) end
   and coalesce(op.id_tabela_pcp_mae, 0) = case when cast(:id_tabela_pcp_mae as integer) = 0
                                                then coalesce(op.id_tabela_pcp_mae, 0)
                                                else cast(:id_tabela_pcp_mae as integer) end
   and lp.codigo_empresa in (select ep.codigo_empresa from zemor.empresas_permitidas ep)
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
