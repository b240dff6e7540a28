/* The run's weighings as in pesagens_execucao.sql, also per slaughter line,
   for a run that breaks by it. */
select s.*
  from (select w.id_tabela_pcp, w.id_procedencia, w.sequencial_produto, w.id_parametro_lote, w.id_qualidade_carcaca,
               w.id_lote_entrada, r.id_linha_abate,
               count(*) as quantidade,
               /* the lot's returns are the same for each of its weighings: taken
                  off once per lot instead of once per weighing */
               case when max(w.peso_retorno) is null then sum(w.peso)
                    else sum(w.peso) - count(*) * max(w.peso_retorno) end as peso_liquido
          from (
/* @inclui pesagens_liquidas.sql */
               ) w
          left join zemor_pec.registro_abate r on r.id_registro_abate = w.id_registro_abate
         group by w.id_tabela_pcp, w.id_procedencia, w.sequencial_produto, w.id_parametro_lote, w.id_qualidade_carcaca,
                  w.id_lote_entrada, r.id_linha_abate) s
/* @inclui sobra_producao.sql */
