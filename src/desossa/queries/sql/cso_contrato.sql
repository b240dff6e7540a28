/* Included by q_sub_relatorio_contrato.sql and the contract output's
   drill-down statements inside a select of the 'CSO' stock entries booked
   without an order, each joined to the chosen orders of its company, day
   and family (the first of them counts it). */
            from zemor_mat.v_conta_corrente_estoque cc
            join zemor_ven.produto pr on pr.codigo_material = cc.codigo_material
            left join zemor_pcp.grupo g on g.id_grupo = pr.id_grupo
            left join zemor_pcp.familia f on f.id_familia = g.id_familia
            join zemor_pcp.tabela_pcp op on op.id_familia = g.id_familia
                                       and op.id_tabela_pcp in (select ordens.id_tabela_pcp from ordens)
            join zemor_pcp.linha_producao lo on lo.id_linha_producao = op.id_linha_producao
           where cc.operacao = 'E'
             and cc.data_saldo >= zemor_trunc_dia(:data_movimento)
             and zemor_trunc_dia(cc.data_saldo) <= zemor_trunc_dia(:data_movimento_final)
             and cc.codigo_empresa = case when cast(:codigo_empresa as integer) = 0 then cc.codigo_empresa else cast(:codigo_empresa as integer) end
             and pr.tipo_classificacao = 'CSO'
             and g.codigo_tipo_movimentacao = cc.codigo_tipo_movimentacao
             and g.apuracao_rendimento = 'M'
             and coalesce(f.codigo_familia, 0) = case when cast(:codigo_familia as integer) = 0 then coalesce(f.codigo_familia, 0) else cast(:codigo_familia as integer) end
             and lo.codigo_empresa = cc.codigo_empresa
             and zemor_trunc_dia(op.data_programacao) = zemor_trunc_dia(cc.data_saldo)
