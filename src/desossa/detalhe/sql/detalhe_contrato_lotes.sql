/* The lots, leftover weighings, condemnation movements, stock entries and
   product weighings behind a figure of the contract output, one row each
   (detalhe_saida_registros.sql of every store, detalhe_contrato_avulsa.sql):
   what the row adds to each count and weight the report prints
   (detalhe_saida_colunas_lote.sql). */
with
/* @inclui ordens_saida.sql */
/* @inclui detalhe_saida_figura.sql */
fontes_registros as materialized (
/* @inclui detalhe_saida_registros.sql */
  union all
/* @inclui detalhe_contrato_avulsa.sql */
),
/* @inclui detalhe_contrato_figura.sql */
/* the figure's records with the product each names */
linhas as (
  select d.*, pr.codigo_produto
    from fontes_detalhe d
    join produtos_figura pr on pr.sequencial_produto = d.sequencial_produto
)
select d.id_tabela_pcp as ORDEM,
       case d.origem when 1 then 'Produção' when 2 then 'Sobra do período' when 3 then 'Sobra anterior'
                     when 4 then 'Condenação' when 5 then 'Entrada de estoque'
                     when 6 then 'Entrada de estoque sem ordem' else 'Pesagem de produto' end as ORIGEM,
       d.lote as LOTE, d.codigo_produto as PRODUTO, d.data_hora as DATA_HORA,
/* @inclui detalhe_saida_colunas_lote.sql */
  from linhas d
 order by d.id_tabela_pcp, d.origem, d.data_hora, d.lote
