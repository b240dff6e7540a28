/* Included by the contract output's drill-down statements after
   ordens_saida.sql and a level ordens_figura (the orders asked for): the
   production outside the lots that the contract output counts
   (q_sub_relatorio_contrato.sql), one row each in the shape of
   detalhe_saida_registros.sql, under the order it counts under, without a
   sales order. Branches of a union, no comma at the end. origem: 5 stock
   entries booked to an order, 6 'CSO' entries, 7 product weighings. */
  /* the stock entries under the order they were booked to */
  select e.id_tabela_pcp, e.sequencial_produto, 5 as origem, cast(null as integer) as id_ordem_venda,
         e.sequencial_material as lote, e.data_saldo as data_hora, 1 as caixas, e.quantidade2 as pecas,
         e.quantidade as peso_bruto, e.quantidade as peso, 0 as peso_condenacao
    from (select e.id_tabela_pcp, e.sequencial_produto, e.sequencial_material, e.data_saldo,
                 e.quantidade, e.quantidade2,
                 row_number() over (partition by e.sequencial_material
                                    order by e.sequencial_conta_corrente) as repeticao
/* @inclui estoque_contrato.sql */
         ) e
   where e.repeticao = 1
     and (cast(:ordem as integer) = 0 or e.id_tabela_pcp = cast(:ordem as integer))
  union all
  select cso.id_tabela_pcp, cso.sequencial_produto, 6, cast(null as integer), cso.sequencial_material,
         cso.data_saldo, 1, cso.pecas, cso.peso, cso.peso, 0
    from (select pr.sequencial_produto, cc.sequencial_material, cc.data_saldo,
                 cc.quantidade2 as pecas, cc.quantidade as peso, op.id_tabela_pcp,
                 row_number() over (partition by cc.sequencial_material
                                    order by pr.sequencial_produto, op.id_tabela_pcp) as repeticao
/* @inclui cso_contrato.sql */
         ) cso
   where cso.repeticao = 1
     and cso.id_tabela_pcp in (select os.id_tabela_pcp from ordens_figura os)
  union all
  select w.id_tabela_pcp, w.sequencial_produto, 7, cast(null as integer), w.id_pesagem_produto,
         w.data_movimento, 1, w.pecas, w.peso, w.peso, 0
    from (select pp.sequencial_produto, pp.id_pesagem_produto, pp.data_movimento,
                 pp.quantidade_pecas as pecas, pp.peso, op.id_tabela_pcp,
                 row_number() over (partition by pp.id_pesagem_produto order by op.id_tabela_pcp) as ordem
/* @inclui pesagens_produto_contrato.sql */
         ) w
   where w.ordem = 1
     and w.id_tabela_pcp in (select os.id_tabela_pcp from ordens_figura os)
