/* The weighings behind a raw-material figure, one row each (see
   detalhe_mp_pesagens_linhas.sql): a box and a piece each, as the report
   counts them. */
select w.*, 1 as CAIXAS, 1 as PECAS
  from (
/* @inclui detalhe_mp_pesagens_linhas.sql */
       ) w
 order by w.ORDEM, w.DATA_HORA, w.PESAGEM
