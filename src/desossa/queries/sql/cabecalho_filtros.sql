/* The page header's company and mother order, named as Q_Relatorio names
   them, for a run whose filters find no raw material. */
select case when cast(:codigo_empresa as integer) = 0 then '< Todas >'
            else (select zemor_texto_numero(e.codigo_empresa) || ' -  ' || e.razao_social
                    from zemor_fis.empresa e
                   where e.codigo_empresa = cast(:codigo_empresa as integer))
       end as P_EMPRESA,
       case when cast(:id_tabela_pcp_mae as integer) = 0 then '<Todas>'
            else (select zemor_texto_numero(tm.id_tabela_pcp_mae) || ' - ' || tm.descricao
                    from zemor_pcp.tabela_pcp_mae tm
                   where tm.id_tabela_pcp_mae = cast(:id_tabela_pcp_mae as integer))
       end as P_TABELA_MAE
  from dual
