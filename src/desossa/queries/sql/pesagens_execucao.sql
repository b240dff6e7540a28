/* The run's weighings, read once for the main query and every output of the
   run: the deboning weighings of the listed production orders with a
   positive net weight, pieces of a leftover-production lot left out, counted
   and summed per programmed order, origin, product, lot parameter, carcass
   classification and lot read. Each listed order counts once, however often
   it is listed. The slaughter line stays empty: only a run that breaks by it
   (pesagens_execucao_linha_abate.sql) pays for looking it up. PostgreSQL
   runs pesagens_execucao_servidor.sql instead: a change here goes there too. */
select s.*
  from (select w.id_tabela_pcp, w.id_procedencia, w.sequencial_produto, w.id_parametro_lote, w.id_qualidade_carcaca,
               w.id_lote_entrada, cast(null as integer) as id_linha_abate,
               count(*) as quantidade,
               /* the lot's returns are the same for each of its weighings: taken
                  off once per lot instead of once per weighing */
               case when max(w.peso_retorno) is null then sum(w.peso)
                    else sum(w.peso) - count(*) * max(w.peso_retorno) end as peso_liquido
          from (
/* @inclui pesagens_liquidas.sql */
               ) w
         group by w.id_tabela_pcp, w.id_procedencia, w.sequencial_produto, w.id_parametro_lote, w.id_qualidade_carcaca,
                  w.id_lote_entrada) s
/* @inclui sobra_producao.sql */
