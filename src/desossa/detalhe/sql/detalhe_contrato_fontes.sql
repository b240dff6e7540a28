/* Included by the contract output's drill-down statements after
   ordens_saida.sql and detalhe_saida_figura.sql: one row per record the
   contract output counts (q_sub_relatorio_contrato.sql), with the order it
   counts under and the sales order it was made for (none for the period's
   leftover, condemnation and production outside the lots), narrowed to the
   row's reference and client when a row was clicked. Ends with the comma of
   the next level. */
ordens_figura as (
  select os.id_tabela_pcp
    from ordens_saida os
   where cast(:ordem as integer) = 0 or os.id_tabela_pcp = cast(:ordem as integer)
),
fontes_registros as materialized (
  /* lots these orders made, in any store */
  select le.id_tabela_pcp, le.sequencial_produto, case when l.sobra_producao = 0 then 1 else 2 end as origem,
         case when l.sobra_producao = 0 then le.id_ordem_venda end as id_ordem_venda,
         le.id_lote_entrada as lote, le.data_producao as data_hora, 1 as caixas, le.quantidade as pecas,
         le.peso as peso_bruto, le.peso as peso, 0 as peso_condenacao
    from ordens_figura os
    join zemor_pcp.lote_entrada le on le.id_tabela_pcp = os.id_tabela_pcp
    join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = le.id_tabela_pcp
    join zemor_pcp.parametro_lote l on l.id_parametro_lote = le.id_parametro_lote
   where (le.cancelado = 0
          or (le.cancelado = 1 and zemor_trunc_dia(le.data_cancelamento) > zemor_trunc_dia(le.data_producao)))
     and l.origem = 'P' and l.rendimento = 1 and l.sobra_producao in (0, 1)
     and (l.sobra_producao = 1
          or op.data_programacao between zemor_trunc_dia(:data_movimento) and zemor_trunc_dia(:data_movimento_final))
     and l.numero_lote = case when cast(:parametro_lote as integer) = 0 then l.numero_lote else cast(:parametro_lote as integer) end
  union all
  /* leftover of earlier days, one box per weighing that read it */
  select o.id_tabela_pcp, le.sequencial_produto, 3, le.id_ordem_venda, le.id_lote_entrada, pd.data_pesagem, -1,
         -le.quantidade, le.peso, -le.peso, 0
    from zemor_pec.pesagem_desossa pd
    join zemor_pcp.ordem_producao o on o.id_ordem_producao = pd.id_ordem_producao
    join zemor_pcp.lote_entrada le on le.id_lote_entrada = pd.id_lote_entrada
    join zemor_pcp.parametro_lote l on l.id_parametro_lote = le.id_parametro_lote
   where pd.id_ordem_producao in (select op.id_ordem_producao
                                    from zemor_pcp.ordem_producao op
                                   where op.id_tabela_pcp in (select os.id_tabela_pcp from ordens_figura os))
     and l.origem = 'P' and l.rendimento = 1 and l.sobra_producao = 1
     and (le.cancelado = 0
          or (le.cancelado = 1 and zemor_trunc_dia(le.data_cancelamento) > zemor_trunc_dia(le.data_producao)))
     and l.numero_lote = case when cast(:parametro_lote as integer) = 0 then l.numero_lote else cast(:parametro_lote as integer) end
  union all
  select mc.id_tabela_pcp, mc.sequencial_produto, 4, cast(null as integer), mc.id_movimento_condenacao,
         mc.data_movimento, 1, mc.quantidade, mc.peso, 0, mc.peso
    from ordens_figura os
    join zemor_pcp.movimento_condenacao mc on mc.id_tabela_pcp = os.id_tabela_pcp
   where mc.data_movimento >= zemor_trunc_dia(:data_movimento)
     and zemor_trunc_dia(mc.data_movimento) <= zemor_trunc_dia(:data_movimento_final)
  /* the stock entries under the order they were booked to */
  union all
  select e.id_tabela_pcp, e.sequencial_produto, 5, cast(null as integer), e.sequencial_material, e.data_saldo, 1,
         e.quantidade2, e.quantidade, e.quantidade, 0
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
),
/* the records of the figure's products, of the clicked row's sales order */
fontes_detalhe as (
  select d.*
    from fontes_registros d
    join produtos_figura pr on pr.sequencial_produto = d.sequencial_produto
    left join zemor_ven.ordem_venda ov on ov.id_ordem_venda = d.id_ordem_venda
    left join zemor_fin.cliente c on c.codigo_cliente = ov.codigo_cliente
   where (d.origem in (5, 6, 7) or pr.conta_producao = 1)
     and (cast(:com_contrato as integer) = 0
          or (coalesce(ov.numero_referencia_frigorifico, '') = cast(:referencia_figura as varchar(100))
              and case when c.codigo_cliente is null then ''
                       else zemor_texto_numero(c.codigo_cliente) || '-' || c.razao_social end
                  = cast(:cliente_figura as varchar(200))))
),
