/* Included by the output drill-down's orders statements inside their level
   por_ordem, after "select d.id_tabela_pcp,", over their sources d (origem,
   caixas, pecas, peso as recorded): per order the net counts and weight the
   figure adds, and the columns the report prints beside them. Production is
   origem 1 and the production outside the lots (5, and in the contract
   output 6 and 7); earlier leftover (3) subtracts; condemnation (4) stays
   apart. No comma at the end. */
         sum(case when d.origem = 4 then 0 when d.origem = 3 then -d.caixas else d.caixas end) as caixas,
         sum(case when d.origem = 4 then 0 when d.origem = 3 then -d.pecas else d.pecas end) as pecas,
         zemor_arredonda(sum(case when d.origem in (1, 5, 6, 7) then d.peso else 0 end), 3) as peso_produzido,
         zemor_arredonda(sum(case when d.origem = 2 then d.peso else 0 end), 3) as peso_sobra_periodo,
         zemor_arredonda(sum(case when d.origem = 3 then d.peso else 0 end), 3) as peso_sobra_anterior,
         zemor_arredonda(sum(case when d.origem = 4 then d.peso else 0 end), 3) as peso_condenacao,
         zemor_arredonda(sum(case when d.origem = 4 then 0 when d.origem = 3 then -d.peso else d.peso end), 3)
           as peso,
         sum(case when d.origem in (1, 5, 6, 7) then d.caixas else 0 end) as caixas_produzidas,
         sum(case when d.origem in (1, 5, 6, 7) then d.pecas else 0 end) as pecas_produzidas,
         sum(case when d.origem = 2 then d.pecas else 0 end) as pecas_sobra_periodo,
         sum(case when d.origem = 3 then d.pecas else 0 end) as pecas_sobra_anterior,
         sum(case when d.origem = 4 then d.pecas else 0 end) as pecas_condenacao
