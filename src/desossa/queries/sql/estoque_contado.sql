/* Included by q_sub_relatorio.sql and the output drill-down statements:
   the run's stock entries (estoque_execucao.sql) the output counts, with
   repeticao = 1 on the first row of each ledger entry. */
select e.*,
       row_number() over (partition by e.sequencial_material
                          order by e.sequencial_conta_corrente) as repeticao
  from zemor_estoque_execucao e
  left join zemor_pcp.familia f on f.id_familia = e.id_familia
 where e.gerada_no_fechamento = 0
   and e.data_programacao >= zemor_trunc_dia(:data_movimento)
   and zemor_trunc_dia(e.data_programacao) <= zemor_trunc_dia(:data_movimento_final)
   and e.id_linha_producao = case when cast(:id_linha_producao as integer) = 0 then e.id_linha_producao else cast(:id_linha_producao as integer) end
   and coalesce(f.codigo_familia, 0) = case when cast(:codigo_familia as integer) = 0 then coalesce(f.codigo_familia, 0) else cast(:codigo_familia as integer) end
   and coalesce(e.id_tabela_pcp_mae, 0) = case when cast(:id_tabela_pcp_mae as integer) = 0 then coalesce(e.id_tabela_pcp_mae, 0) else cast(:id_tabela_pcp_mae as integer) end
   and e.operacao = cast(:OPERACAO as varchar(10))
   and e.codigo_empresa = case when cast(:codigo_empresa as integer) = 0 then e.codigo_empresa else cast(:codigo_empresa as integer) end
