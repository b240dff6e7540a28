/* The run's weighings as in pesagens_execucao.sql, also per slaughter line,
   for a run that breaks by it. */
create temporary table zemor_pesagens_execucao as
select k.id_tabela_pcp, k.id_procedencia, k.sequencial_produto, k.id_parametro_lote, k.id_qualidade_carcaca,
       r.id_linha_abate,
       count(*) as quantidade, sum(k.peso_liquido) as peso_liquido
  from (
/* @inclui pesagens_liquidas.sql */
       ) k
  left join zemor_pec.registro_abate r on r.id_registro_abate = k.id_registro_abate
 group by k.id_tabela_pcp, k.id_procedencia, k.sequencial_produto, k.id_parametro_lote, k.id_qualidade_carcaca,
          r.id_linha_abate
