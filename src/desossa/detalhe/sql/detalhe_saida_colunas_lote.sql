/* Included by the output drill-down's lots statements in their last select,
   over a record d (detalhe_saida_registros.sql's columns): what the record
   adds to each count and weight the report prints. CAIXAS, PECAS and PESO
   are net (earlier leftover subtracts, condemnation adds nothing to them,
   its pieces and weight are in PECAS_ and PESO_CONDENACAO). Production is
   origem 1 and the production outside the lots (5, and in the contract
   output 6 and 7). No comma at the end. */
       case when d.origem = 4 then 0 else d.caixas end as CAIXAS,
       case when d.origem = 4 then 0 else d.pecas end as PECAS,
       d.peso_bruto as PESO_BRUTO, 0 as PESO_RETORNO,
       d.peso as PESO, d.peso_condenacao as PESO_CONDENACAO,
       case when d.origem in (1, 5, 6, 7) then d.caixas else 0 end as CAIXAS_PRODUZIDAS,
       case when d.origem in (1, 5, 6, 7) then d.pecas else 0 end as PECAS_PRODUZIDAS,
       case when d.origem in (1, 5, 6, 7) then d.peso else 0 end as PESO_PRODUZIDO,
       case when d.origem = 2 then d.pecas else 0 end as PECAS_SOBRA_PERIODO,
       case when d.origem = 2 then d.peso else 0 end as PESO_SOBRA_PERIODO,
       case when d.origem = 3 then -d.pecas else 0 end as PECAS_SOBRA_ANTERIOR,
       case when d.origem = 3 then d.peso_bruto else 0 end as PESO_SOBRA_ANTERIOR,
       case when d.origem = 4 then d.pecas else 0 end as PECAS_CONDENACAO,
       d.pecas as PECAS_PROD_COND,
       d.peso + d.peso_condenacao as PESO_PROD_COND
