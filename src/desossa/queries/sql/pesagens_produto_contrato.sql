/* Included by q_sub_relatorio_contrato.sql and the contract output's
   drill-down statements inside a select of the product weighings of the
   period that are not leftover, each joined to the chosen orders of its
   company, day and family, on its line when it names one (the first of
   them counts it). */
            from zemor_pcp.pesagem_produto pp
            join zemor_ven.produto pr on pr.sequencial_produto = pp.sequencial_produto
            join zemor_pcp.parametro_lote l on l.id_parametro_lote = pp.id_parametro_lote
            left join zemor_pcp.linha_producao lp on lp.id_linha_producao = pp.id_linha_producao
            left join zemor_pcp.grupo g on g.id_grupo = pr.id_grupo
            left join zemor_pcp.familia f on f.id_familia = g.id_familia
            /* the chosen orders as a test, not a list to start from: SQLite,
               starting from them, paired every order with every weighing */
            join zemor_pcp.tabela_pcp op on op.id_familia = g.id_familia
                                       and exists (select 1 from ordens where ordens.id_tabela_pcp = op.id_tabela_pcp)
            join zemor_pcp.linha_producao lo on lo.id_linha_producao = op.id_linha_producao
           where l.rendimento = 1 and l.sobra_producao = 0
             and pp.data_movimento >= zemor_trunc_dia(:data_movimento)
             and zemor_trunc_dia(pp.data_movimento) <= zemor_trunc_dia(:data_movimento_final)
             and l.numero_lote = case when cast(:parametro_lote as integer) = 0 then l.numero_lote else cast(:parametro_lote as integer) end
             and pp.codigo_empresa = case when cast(:codigo_empresa as integer) = 0 then pp.codigo_empresa else cast(:codigo_empresa as integer) end
             and coalesce(f.codigo_familia, 0) = case when cast(:codigo_familia as integer) = 0 then coalesce(f.codigo_familia, 0) else cast(:codigo_familia as integer) end
             and coalesce(pp.id_linha_producao, 0) = case when cast(:id_linha_producao as integer) = 0 then coalesce(pp.id_linha_producao, 0) else cast(:id_linha_producao as integer) end
             and lo.codigo_empresa = pp.codigo_empresa
             and zemor_trunc_dia(op.data_programacao) = zemor_trunc_dia(pp.data_movimento)
             and (pp.id_linha_producao is null or op.id_linha_producao = pp.id_linha_producao)
