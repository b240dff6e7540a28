/* The chosen production orders (each once however often it is listed) that
   the run's filters cover -- company, line, family and mother order, as the
   report's outputs take them -- with their day. */
insert into zemor_ordens_cobertas (id_tabela_pcp, operacao, id_familia, data_programacao, codigo_empresa,
                                   id_linha_producao, dia)
select op.id_tabela_pcp, op.operacao, op.id_familia, op.data_programacao, lp.codigo_empresa,
       op.id_linha_producao, zemor_trunc_dia(op.data_programacao)
  from zemor_pcp.tabela_pcp op
  join zemor_pcp.linha_producao lp on lp.id_linha_producao = op.id_linha_producao
  join zemor_pcp.familia f on f.id_familia = op.id_familia
 where op.id_tabela_pcp in (select cast(ci.numero as integer) from zemor.clausula_in ci where ci.chave = 1)
   and f.codigo_familia = case when cast(:codigo_familia as integer) = 0 then f.codigo_familia else cast(:codigo_familia as integer) end
   and lp.codigo_empresa = case when cast(:codigo_empresa as integer) = 0 then lp.codigo_empresa else cast(:codigo_empresa as integer) end
   and op.id_linha_producao = case when cast(:id_linha_producao as integer) = 0 then op.id_linha_producao else cast(:id_linha_producao as integer) end
   and coalesce(op.id_tabela_pcp_mae, 0) = case when cast(:id_tabela_pcp_mae as integer) = 0 then coalesce(op.id_tabela_pcp_mae, 0) else cast(:id_tabela_pcp_mae as integer) end
