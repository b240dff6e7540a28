-- Weighted standard yield per group over the production orders in key 1 of the
-- key table that the report covers (company, period, line, family, mother
-- order and operation, 0 meaning all as in the report): the standard each
-- closed order recorded for the group, weighted by the raw material the order
-- consumed. Groups with no recorded weight give no row.
SELECT r.id_grupo AS id_grupo,
       zemor_arredonda(SUM(r.rendimento_padrao * r.peso_materia_prima) / SUM(r.peso_materia_prima), 4)
         AS meta_ponderada
  FROM zemor_pcp.tabela_pcp_rendimento r
  JOIN zemor_pcp.tabela_pcp op ON op.id_tabela_pcp = r.id_tabela_pcp
  JOIN zemor_pcp.linha_producao lp ON lp.id_linha_producao = op.id_linha_producao
  LEFT JOIN zemor_pcp.familia f ON f.id_familia = op.id_familia
 WHERE r.id_tabela_pcp IN (SELECT i.numero FROM zemor.clausula_in i WHERE i.chave = 1)
   AND op.data_programacao BETWEEN :data_inicial AND :data_final
   AND (:codigo_empresa = 0 OR lp.codigo_empresa = :codigo_empresa)
   AND (:id_linha_producao = 0 OR op.id_linha_producao = :id_linha_producao)
   AND (:codigo_familia = 0 OR f.codigo_familia = :codigo_familia)
   AND (:id_tabela_pcp_mae = 0 OR op.id_tabela_pcp_mae = :id_tabela_pcp_mae)
   AND op.operacao = :operacao
 GROUP BY r.id_grupo
HAVING SUM(r.peso_materia_prima) > 0
