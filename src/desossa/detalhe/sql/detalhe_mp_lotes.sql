/* The entry lots read by the weighings behind a raw-material figure: per
   order and lot, its boxes (one per weighing), gross weight, returns and net
   weight. A weighing that read no lot falls under an empty lot. */
select w.ORDEM, w.LOTE, w.PRODUTO, min(w.DATA_HORA) as PRIMEIRA_PESAGEM, max(w.DATA_HORA) as ULTIMA_PESAGEM,
       count(*) as CAIXAS, count(*) as PECAS,
       zemor_arredonda(sum(w.PESO_BRUTO), 3) as PESO_BRUTO, zemor_arredonda(sum(w.PESO_RETORNO), 3) as PESO_RETORNO,
       zemor_arredonda(sum(w.PESO), 3) as PESO
  from (
/* @inclui detalhe_mp_pesagens_linhas.sql */
       ) w
 group by w.ORDEM, w.LOTE, w.PRODUTO
 order by w.ORDEM, min(w.DATA_HORA), w.LOTE
