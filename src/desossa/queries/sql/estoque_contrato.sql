/* Included by q_sub_relatorio_contrato.sql and the contract output's
   drill-down statements inside a select of the stock entries: the run's
   entries (estoque_execucao.sql) the contract output counts, under the
   family of the product's group, also those the closing of an order
   generates. */
            from zemor_estoque_execucao e
            join zemor_ven.produto pr on pr.sequencial_produto = e.sequencial_produto
            left join zemor_pcp.grupo g on g.id_grupo = pr.id_grupo
            left join zemor_pcp.familia f on f.id_familia = g.id_familia
           where e.data_programacao >= zemor_trunc_dia(:data_movimento)
             and zemor_trunc_dia(e.data_programacao) <= zemor_trunc_dia(:data_movimento_final)
             and e.data_saldo >= zemor_trunc_dia(:data_movimento)
             and zemor_trunc_dia(e.data_saldo) <= zemor_trunc_dia(:data_movimento_final)
             and e.id_linha_producao = case when cast(:id_linha_producao as integer) = 0 then e.id_linha_producao else cast(:id_linha_producao as integer) end
             and coalesce(f.codigo_familia, 0) = case when cast(:codigo_familia as integer) = 0 then coalesce(f.codigo_familia, 0) else cast(:codigo_familia as integer) end
             and coalesce(e.id_tabela_pcp_mae, 0) = case when cast(:id_tabela_pcp_mae as integer) = 0 then coalesce(e.id_tabela_pcp_mae, 0) else cast(:id_tabela_pcp_mae as integer) end
             and e.operacao = cast(:OPERACAO as varchar(10))
             and e.codigo_empresa = case when cast(:codigo_empresa as integer) = 0 then e.codigo_empresa else cast(:codigo_empresa as integer) end
