/* The raw material a computed figure is split by: each lot the family's
   orders read, with its weighings (CAIXAS), pieces and net weight
   (PESO_ENTRADA), in the shape of the output's lots. Its share of the figure
   is written into PESO afterwards. */
with
/* @inclui ordens_saida.sql */
/* @inclui detalhe_entrada_figura.sql */
por_lote as (
  select e.id_tabela_pcp, e.id_lote_entrada, e.sequencial_produto,
         sum(e.quantidade) as pesagens, zemor_arredonda(sum(e.peso_liquido), 3) as peso_entrada
    from entradas_figura e
   group by e.id_tabela_pcp, e.id_lote_entrada, e.sequencial_produto
)
select e.id_tabela_pcp as ORDEM, 'Matéria-prima (rateio)' as ORIGEM, e.id_lote_entrada as LOTE,
       pr.codigo_produto as PRODUTO, cast(null as timestamp) as DATA_HORA,
       e.pesagens as CAIXAS, e.pesagens as PECAS, e.peso_entrada as PESO_BRUTO,
       0.0 as PESO_RETORNO, 0.0 as PESO,
       0.0 as PESO_CONDENACAO, e.peso_entrada as PESO_ENTRADA
  from por_lote e
  join zemor_ven.produto pr on pr.sequencial_produto = e.sequencial_produto
 order by e.id_tabela_pcp, pr.codigo_produto, e.id_lote_entrada
