/* Included by pesagens_execucao.sql and pesagens_execucao_linha_abate.sql:
   pieces of a leftover-production lot are not raw material. Checked once per
   lot read, not once per weighing. */
 where not exists (select 1
                     from zemor_pcp.lote_entrada les
                     join zemor_pcp.parametro_lote pls on pls.id_parametro_lote = les.id_parametro_lote
                    where les.id_lote_entrada = s.id_lote_entrada
                      and pls.sobra_producao = 1)
