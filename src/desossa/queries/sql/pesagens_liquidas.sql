/* Included by pesagens_execucao.sql and pesagens_execucao_linha_abate.sql:
   one row per weighing that counts as raw material, with its net weight. */
select o.id_tabela_pcp, o.id_procedencia, p.sequencial_produto, p.id_parametro_lote, p.id_qualidade_carcaca,
       p.id_registro_abate, p.peso - coalesce(ret.peso_retorno, 0) as peso_liquido
  from zemor_pcp.ordem_producao o
  join zemor_pec.pesagem_desossa p on p.id_ordem_producao = o.id_ordem_producao
  /* returns summed once per lot: a correlated sum would be evaluated again
     for every use of the net weight */
  left join (select rt.id_lote_entrada_lido, sum(rt.peso_retorno) as peso_retorno
               from zemor_pec.entrada_desossa_retorno rt
              group by rt.id_lote_entrada_lido) ret on ret.id_lote_entrada_lido = p.id_lote_entrada
 where o.id_tabela_pcp in (select cast(ci.numero as integer) from zemor.clausula_in ci where ci.chave = 1)
   and p.peso - coalesce(ret.peso_retorno, 0) > 0
   /* pieces of a leftover-production lot are not raw material */
   and not exists (select 1
                     from zemor_pcp.lote_entrada les
                     join zemor_pcp.parametro_lote pls on pls.id_parametro_lote = les.id_parametro_lote
                    where les.id_lote_entrada = p.id_lote_entrada
                      and pls.sobra_producao = 1)
