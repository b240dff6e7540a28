/* The weighings behind a raw-material figure, one row each (see
   detalhe_mp_pesagens_linhas.sql). */
select w.*
  from (
/* @inclui detalhe_mp_pesagens_linhas.sql */
       ) w
 order by w.ORDEM, w.DATA_HORA, w.PESAGEM
