/* Included by the output drill-down statements: the stock entries the
   output counts (producao_avulsa in q_sub_relatorio.sql), each ledger entry
   once. Ends with the comma of the next level. */
estoque_contado as (
  select e.*
    from (
/* @inclui estoque_contado.sql */
         ) e
   where e.repeticao = 1
),
