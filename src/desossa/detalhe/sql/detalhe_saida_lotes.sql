/* The lots, leftover weighings, condemnation movements and stock entries
   behind an output figure, one row each, read from the orders' own records
   under the rules of the run's tables (lotes_execucao.sql,
   sobras_execucao.sql, estoque_execucao.sql): CAIXAS, PECAS and PESO are
   what the row adds to the net figures (earlier leftover subtracts,
   condemnation stays apart in PECAS_ and PESO_CONDENACAO), and the columns
   named as the report's what it adds to each of them. */
with
/* @inclui ordens_saida.sql */
/* @inclui detalhe_saida_estoque.sql */
/* @inclui detalhe_saida_figura.sql */
fontes_detalhe as materialized (
/* @inclui detalhe_saida_registros.sql */
  union all
  select e.id_tabela_pcp, e.sequencial_produto, 5, cast(null as integer), e.sequencial_material, e.data_saldo, 1, e.quantidade2,
         e.quantidade, e.quantidade, 0
    from estoque_contado e
)
select d.id_tabela_pcp as ORDEM,
       case d.origem when 1 then 'Produção' when 2 then 'Sobra do período' when 3 then 'Sobra anterior'
                     when 4 then 'Condenação' else 'Entrada de estoque' end as ORIGEM,
       d.lote as LOTE, pr.codigo_produto as PRODUTO, d.data_hora as DATA_HORA,
/* @inclui detalhe_saida_colunas_lote.sql */
  from fontes_detalhe d
  join produtos_figura pr on pr.sequencial_produto = d.sequencial_produto
 where (d.origem = 5 or pr.conta_producao = 1)
   and (cast(:ordem as integer) = 0 or d.id_tabela_pcp = cast(:ordem as integer))
 order by d.id_tabela_pcp, d.origem, d.data_hora, d.lote
