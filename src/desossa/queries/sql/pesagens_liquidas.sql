/* Included by pesagens_execucao.sql and pesagens_execucao_linha_abate.sql
   (pesagens_execucao_servidor.sql writes the same inside its lateral join):
   one row per weighing of the listed orders with a positive net weight (its
   weight less the returns of the lot it read), with the lot's returns. */
select o.id_tabela_pcp, o.id_procedencia, p.sequencial_produto, p.id_parametro_lote, p.id_qualidade_carcaca,
       p.id_lote_entrada, p.id_registro_abate, p.peso, ret.peso_retorno
  from zemor_pcp.ordem_producao o
  join zemor_pec.pesagem_desossa p on p.id_ordem_producao = o.id_ordem_producao
  /* returns summed once per lot */
  left join (select rt.id_lote_entrada_lido, sum(rt.peso_retorno) as peso_retorno
               from zemor_pec.entrada_desossa_retorno rt
              group by rt.id_lote_entrada_lido) ret on ret.id_lote_entrada_lido = p.id_lote_entrada
 where o.id_tabela_pcp in (select cast(ci.numero as integer) from zemor.clausula_in ci where ci.chave = 1)
   and p.peso > coalesce(ret.peso_retorno, 0)
