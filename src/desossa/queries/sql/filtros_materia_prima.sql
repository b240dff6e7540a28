/* Included by q_relatorio.sql and the raw-material drill-down statements
   after their joins of the order (op), family (f), production line (lp) and
   lot parameter (l): the raw-material statement's filters. Starts with
   "where". */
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
