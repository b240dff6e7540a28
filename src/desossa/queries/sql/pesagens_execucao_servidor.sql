/* The run's weighings on the server: the same rows as pesagens_execucao.sql
   (the net weighings of pesagens_liquidas.sql, pieces of a leftover-production
   lot left out), summed programmed order by programmed order. Each order's
   weighings are grouped in a small hash of their own: all the run's at once
   filled one hash of every group of the run, whose memory a fresh server
   process takes page by page. */
select s.*
  from (select distinct cast(ci.numero as integer) as id_tabela_pcp
          from zemor.clausula_in ci
         where ci.chave = 1) t
 cross join lateral (
       select o.id_tabela_pcp, o.id_procedencia, p.sequencial_produto, p.id_parametro_lote, p.id_qualidade_carcaca,
              p.id_lote_entrada, cast(null as integer) as id_linha_abate,
              count(*) as quantidade,
              /* the lot's returns are the same for each of its weighings: taken
                 off once per lot instead of once per weighing */
              case when max(ret.peso_retorno) is null then sum(p.peso)
                   else sum(p.peso) - count(*) * max(ret.peso_retorno) end as peso_liquido
         from zemor_pcp.ordem_producao o
         join zemor_pec.pesagem_desossa p on p.id_ordem_producao = o.id_ordem_producao
         /* returns summed once per lot, and once per run: nothing in it
            changes from one order to the next */
         left join (select rt.id_lote_entrada_lido, sum(rt.peso_retorno) as peso_retorno
                      from zemor_pec.entrada_desossa_retorno rt
                     group by rt.id_lote_entrada_lido) ret on ret.id_lote_entrada_lido = p.id_lote_entrada
        where o.id_tabela_pcp = t.id_tabela_pcp
          and p.peso > coalesce(ret.peso_retorno, 0)
        group by o.id_tabela_pcp, o.id_procedencia, p.sequencial_produto, p.id_parametro_lote, p.id_qualidade_carcaca,
                 p.id_lote_entrada) s
/* @inclui sobra_producao.sql */
