/* Included after a "with": the chosen production orders (each once however
   often it is listed) that the run's filters cover -- company, line, family
   and mother order, as the report's outputs take them. Ends with the comma of
   the next level. */
ordens_cobertas as (
  select op.id_tabela_pcp, op.operacao, op.id_familia, op.data_programacao, lp.codigo_empresa
    from (select distinct cast(ci.numero as integer) as id_tabela_pcp
            from zemor.clausula_in ci
           where ci.chave = 1) ordens
    join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = ordens.id_tabela_pcp
    join zemor_pcp.linha_producao lp on lp.id_linha_producao = op.id_linha_producao
    join zemor_pcp.familia f on f.id_familia = op.id_familia
   where f.codigo_familia = case when cast(:codigo_familia as integer) = 0 then f.codigo_familia else cast(:codigo_familia as integer) end
     and lp.codigo_empresa = case when cast(:codigo_empresa as integer) = 0 then lp.codigo_empresa else cast(:codigo_empresa as integer) end
     and op.id_linha_producao = case when cast(:id_linha_producao as integer) = 0 then op.id_linha_producao else cast(:id_linha_producao as integer) end
     and coalesce(op.id_tabela_pcp_mae, 0) = case when cast(:id_tabela_pcp_mae as integer) = 0 then coalesce(op.id_tabela_pcp_mae, 0) else cast(:id_tabela_pcp_mae as integer) end
),
