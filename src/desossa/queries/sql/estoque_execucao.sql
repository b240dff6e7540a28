/* The run's stock entries, read once for every output of the run: the
   entries ('E') booked to the listed production orders of origin 'P' for
   products whose group is measured by stock ('M'), marked when the closing
   of an order generated them. Each output takes those of its filters. */
select tp.id_tabela_pcp, tp.id_familia, tp.operacao, tp.data_programacao, tp.id_linha_producao, tp.id_tabela_pcp_mae,
       cp.sequencial_conta_corrente, cp.sequencial_produto,
       cc.sequencial_material, cc.codigo_empresa, cc.data_saldo, cc.quantidade, cc.quantidade2,
       case when exists (select 1
                           from zemor_pcp.tabela_pcp_rendimento tr
                          where tr.sequencial_conta_corrente = cp.sequencial_conta_corrente)
            then 1 else 0 end as gerada_no_fechamento
  from zemor_pcp.tabela_pcp tp
  join zemor_ven.conta_corrente_produto cp on cp.id_tabela_pcp = tp.id_tabela_pcp
  join zemor_mat.v_conta_corrente_estoque cc on cc.sequencial_material = cp.conta_corrente_estoque
  join zemor_ven.produto pr on pr.sequencial_produto = cp.sequencial_produto
                           and pr.codigo_material = cc.codigo_material
  join zemor_pcp.grupo g on g.id_grupo = pr.id_grupo
 where tp.id_tabela_pcp in (select cast(ci.numero as integer) from zemor.clausula_in ci where ci.chave = 1)
   and cc.operacao = 'E'
   and g.apuracao_rendimento = 'M'
   and tp.origem = 'P'
