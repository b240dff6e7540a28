/* The run's weighings, read once for the main query and every output of the
   run: the deboning weighings of the listed production orders with a
   positive net weight, pieces of a leftover-production lot left out, counted
   and summed per programmed order, origin, product, lot parameter and carcass
   classification. Each listed order counts once, however often it is
   listed. The slaughter line stays empty: only a run that breaks by it
   (pesagens_execucao_linha_abate.sql) pays for looking it up. */
create temporary table zemor_pesagens_execucao as
select k.id_tabela_pcp, k.id_procedencia, k.sequencial_produto, k.id_parametro_lote, k.id_qualidade_carcaca,
       cast(null as integer) as id_linha_abate,
       count(*) as quantidade, sum(k.peso_liquido) as peso_liquido
  from (
/* @inclui pesagens_liquidas.sql */
       ) k
 group by k.id_tabela_pcp, k.id_procedencia, k.sequencial_produto, k.id_parametro_lote, k.id_qualidade_carcaca
