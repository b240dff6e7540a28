/* Included by q_sub_relatorio.sql and q_sub_relatorio_contrato.sql right
   after their "with". Ends with the comma of the next level. */
/* The chosen production orders, each one once however often it is listed. */
ordens as (
  select distinct cast(ci.numero as integer) as id_tabela_pcp
    from zemor.clausula_in ci
   where ci.chave = 1
),
/* The chosen orders this output covers: its family, operation, company,
   line and mother order. */
ordens_saida as (
  select op.id_tabela_pcp
    from ordens
    join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = ordens.id_tabela_pcp
    join zemor_pcp.linha_producao lp on lp.id_linha_producao = op.id_linha_producao
    left join zemor_pcp.familia f on f.id_familia = op.id_familia
   where f.codigo_familia = case when cast(:codigo_familia as integer) = 0 then f.codigo_familia else cast(:codigo_familia as integer) end
     and lp.codigo_empresa = case when cast(:codigo_empresa as integer) = 0 then lp.codigo_empresa else cast(:codigo_empresa as integer) end
     and op.id_linha_producao = case when cast(:id_linha_producao as integer) = 0 then op.id_linha_producao else cast(:id_linha_producao as integer) end
     and coalesce(op.id_tabela_pcp_mae, 0) = case when cast(:id_tabela_pcp_mae as integer) = 0 then coalesce(op.id_tabela_pcp_mae, 0) else cast(:id_tabela_pcp_mae as integer) end
     and op.operacao = cast(:OPERACAO as varchar(10))
),
/* Weighted standard yield per group, from the host routine, over the chosen
   orders this output covers: the filters of its production sources. */
meta as (
  select mr.id_grupo, mr.meta_ponderada
    from zemor_meta_rendimento_ponderada(cast(:codigo_empresa as integer),
                                         zemor_trunc_dia(:data_movimento), zemor_trunc_dia(:data_movimento_final),
                                         cast(:id_linha_producao as integer), cast(:codigo_familia as integer),
                                         cast(:id_tabela_pcp_mae as integer), cast(:OPERACAO as varchar(10))) mr
),
