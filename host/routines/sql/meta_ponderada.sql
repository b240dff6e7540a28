-- Weighted standard yield per group over the production orders in key 1 of the
-- key table: the standard each closed order recorded for the group, weighted by
-- the raw material the order consumed. Groups with no recorded weight give no row.
SELECT r.id_grupo AS id_grupo,
       ROUND(SUM(r.rendimento_padrao * r.peso_materia_prima) / SUM(r.peso_materia_prima), 4) AS meta_ponderada
  FROM zemor_pcp.tabela_pcp_rendimento r
 WHERE r.id_tabela_pcp IN (SELECT i.numero FROM zemor.clausula_in i WHERE i.chave = 1)
 GROUP BY r.id_grupo
HAVING SUM(r.peso_materia_prima) > 0
