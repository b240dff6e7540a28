/* The weighings of the listed production orders as the periods of a trend
   or a comparison count them: the rules of pesagens_liquidas.sql and
   sobra_producao.sql (a positive net weight, the returns of the lot read
   taken off, pieces of a leftover-production lot left out), counted and
   summed per programmed order, raw material and lot parameter only: the
   span holds weeks of weighings, and writing one row per lot read cost more
   than the figures made from them. A weighing that read no lot has neither
   returns nor a leftover lot: those, nearly all, are summed straight off the
   weighings in the order they are kept. */
select o.id_tabela_pcp, w.sequencial_produto, w.id_parametro_lote,
       sum(w.quantidade) as quantidade, sum(w.peso_liquido) as peso_liquido
  from (select p.id_ordem_producao, p.sequencial_produto, p.id_parametro_lote,
               count(*) as quantidade, sum(p.peso) as peso_liquido
          from zemor_pec.pesagem_desossa p
         where p.id_ordem_producao in (select op.id_ordem_producao
                                         from zemor_pcp.ordem_producao op
                                        where op.id_tabela_pcp in (select cast(ci.numero as integer)
                                                                     from zemor.clausula_in ci where ci.chave = 1))
           /* "+ 0": read through the order's covering index, not the lot's */
           and p.id_lote_entrada + 0 is null
           and p.peso > 0
         group by p.id_ordem_producao, p.sequencial_produto, p.id_parametro_lote
        union all
        select s.id_ordem_producao, s.sequencial_produto, s.id_parametro_lote,
               count(*), sum(s.peso - coalesce(s.peso_retorno, 0))
          from (select p.id_ordem_producao, p.sequencial_produto, p.id_parametro_lote, p.id_lote_entrada, p.peso,
                       ret.peso_retorno
                  from zemor_pec.pesagem_desossa p
                  /* returns summed once per lot */
                  left join (select rt.id_lote_entrada_lido, sum(rt.peso_retorno) as peso_retorno
                               from zemor_pec.entrada_desossa_retorno rt
                              group by rt.id_lote_entrada_lido) ret on ret.id_lote_entrada_lido = p.id_lote_entrada
                 where p.id_lote_entrada is not null
                   and p.id_ordem_producao in (select op.id_ordem_producao
                                                 from zemor_pcp.ordem_producao op
                                                where op.id_tabela_pcp in (select cast(ci.numero as integer)
                                                                             from zemor.clausula_in ci where ci.chave = 1))
                   and p.peso > coalesce(ret.peso_retorno, 0)) s
/* @inclui sobra_producao.sql */
         group by s.id_ordem_producao, s.sequencial_produto, s.id_parametro_lote) w
  join zemor_pcp.ordem_producao o on o.id_ordem_producao = w.id_ordem_producao
 group by o.id_tabela_pcp, w.sequencial_produto, w.id_parametro_lote
