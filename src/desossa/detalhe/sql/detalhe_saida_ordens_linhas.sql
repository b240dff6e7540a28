/* Included by the output drill-down's orders statements as their last
   level, after a level por_ordem (detalhe_saida_somas_ordem.sql): one row
   per order, the counts and weights named as the report's columns, and its
   share of the net weight. */
select op.id_tabela_pcp as ORDEM, op.descricao as DESCRICAO, op.data_programacao as DATA,
       lp.descricao as LINHA, op.operacao as OPERACAO,
       o.pecas as PECAS, o.caixas as CAIXAS,
       o.peso_produzido as PESO_PRODUZIDO, o.peso_sobra_periodo as PESO_SOBRA_PERIODO,
       o.peso_sobra_anterior as PESO_SOBRA_ANTERIOR, o.peso_condenacao as PESO_CONDENACAO,
       o.peso as PESO,
       o.caixas_produzidas as CAIXAS_PRODUZIDAS, o.pecas_produzidas as PECAS_PRODUZIDAS,
       o.pecas_sobra_periodo as PECAS_SOBRA_PERIODO, o.pecas_sobra_anterior as PECAS_SOBRA_ANTERIOR,
       o.pecas_condenacao as PECAS_CONDENACAO, o.pecas + o.pecas_condenacao as PECAS_PROD_COND,
       zemor_arredonda(o.peso + o.peso_condenacao, 3) as PESO_PROD_COND,
       case when sum(o.peso) over () = 0 then 0
            else zemor_arredonda(o.peso * 100.0 / sum(o.peso) over (), 3) end as PARTICIPACAO
  from por_ordem o
  join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = o.id_tabela_pcp
  join zemor_pcp.linha_producao lp on lp.id_linha_producao = op.id_linha_producao
 order by op.data_programacao, op.id_tabela_pcp
