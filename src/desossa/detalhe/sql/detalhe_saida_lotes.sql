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
/* The orders asked for, before any lot is read: one order's lots are a few
   hundred, the family's many thousands. */
ordens_figura as (
  select os.id_tabela_pcp
    from ordens_saida os
   where cast(:ordem as integer) = 0 or os.id_tabela_pcp = cast(:ordem as integer)
),
fontes_detalhe as materialized (
  /* lots these orders made, in a store of their lot parameter's company; a
     lot cancelled on its production day never existed */
  select le.id_tabela_pcp, le.sequencial_produto, case when l.sobra_producao = 0 then 1 else 2 end as origem,
         le.id_lote_entrada as lote, le.data_producao as data_hora, 1 as caixas, le.quantidade as pecas,
         le.peso as peso_bruto, le.peso as peso, 0 as peso_condenacao
    from ordens_figura os
    join zemor_pcp.lote_entrada le on le.id_tabela_pcp = os.id_tabela_pcp
    join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = le.id_tabela_pcp
    join zemor_pcp.parametro_lote l on l.id_parametro_lote = le.id_parametro_lote
    join zemor_mat.almoxarifado a on a.codigo_almoxarifado = le.codigo_almoxarifado
   where a.codigo_empresa = l.codigo_empresa
     and (le.cancelado = 0
          or (le.cancelado = 1 and zemor_trunc_dia(le.data_cancelamento) > zemor_trunc_dia(le.data_producao)))
     and l.origem = 'P' and l.rendimento = 1 and l.sobra_producao in (0, 1)
     and (l.sobra_producao = 1
          or op.data_programacao between zemor_trunc_dia(:data_movimento) and zemor_trunc_dia(:data_movimento_final))
     and l.numero_lote = case when cast(:parametro_lote as integer) = 0 then l.numero_lote else cast(:parametro_lote as integer) end
  union all
  /* leftover of earlier days, one box per weighing that read it */
  select o.id_tabela_pcp, le.sequencial_produto, 3, le.id_lote_entrada, pd.data_pesagem, -1, -le.quantidade,
         le.peso, -le.peso, 0
    from zemor_pec.pesagem_desossa pd
    join zemor_pcp.ordem_producao o on o.id_ordem_producao = pd.id_ordem_producao
    join zemor_pcp.lote_entrada le on le.id_lote_entrada = pd.id_lote_entrada
    join zemor_pcp.parametro_lote l on l.id_parametro_lote = le.id_parametro_lote
    join zemor_mat.almoxarifado a on a.codigo_almoxarifado = le.codigo_almoxarifado
   /* the orders' weighings through their index, never a scan of every weighing */
   where pd.id_ordem_producao in (select op.id_ordem_producao
                                    from zemor_pcp.ordem_producao op
                                   where op.id_tabela_pcp in (select os.id_tabela_pcp from ordens_figura os))
     and a.codigo_empresa = l.codigo_empresa
     and l.origem = 'P' and l.rendimento = 1 and l.sobra_producao = 1
     and (le.cancelado = 0
          or (le.cancelado = 1 and zemor_trunc_dia(le.data_cancelamento) > zemor_trunc_dia(le.data_producao)))
     and l.numero_lote = case when cast(:parametro_lote as integer) = 0 then l.numero_lote else cast(:parametro_lote as integer) end
  union all
  select mc.id_tabela_pcp, mc.sequencial_produto, 4, mc.id_movimento_condenacao, mc.data_movimento, 1, mc.quantidade,
         mc.peso, 0, mc.peso
    from ordens_figura os
    join zemor_pcp.movimento_condenacao mc on mc.id_tabela_pcp = os.id_tabela_pcp
   where mc.data_movimento >= zemor_trunc_dia(:data_movimento)
     and zemor_trunc_dia(mc.data_movimento) <= zemor_trunc_dia(:data_movimento_final)
  union all
  select e.id_tabela_pcp, e.sequencial_produto, 5, e.sequencial_material, e.data_saldo, 1, e.quantidade2,
         e.quantidade, e.quantidade, 0
    from estoque_contado e
)
select d.id_tabela_pcp as ORDEM,
       case d.origem when 1 then 'Produção' when 2 then 'Sobra do período' when 3 then 'Sobra anterior'
                     when 4 then 'Condenação' else 'Entrada de estoque' end as ORIGEM,
       d.lote as LOTE, pr.codigo_produto as PRODUTO, d.data_hora as DATA_HORA,
       case when d.origem = 4 then 0 else d.caixas end as CAIXAS,
       case when d.origem = 4 then 0 else d.pecas end as PECAS,
       d.peso_bruto as PESO_BRUTO, 0 as PESO_RETORNO,
       d.peso as PESO, d.peso_condenacao as PESO_CONDENACAO,
       case when d.origem in (1, 5) then d.caixas else 0 end as CAIXAS_PRODUZIDAS,
       case when d.origem in (1, 5) then d.pecas else 0 end as PECAS_PRODUZIDAS,
       case when d.origem in (1, 5) then d.peso else 0 end as PESO_PRODUZIDO,
       case when d.origem = 2 then d.pecas else 0 end as PECAS_SOBRA_PERIODO,
       case when d.origem = 2 then d.peso else 0 end as PESO_SOBRA_PERIODO,
       case when d.origem = 3 then -d.pecas else 0 end as PECAS_SOBRA_ANTERIOR,
       case when d.origem = 3 then d.peso_bruto else 0 end as PESO_SOBRA_ANTERIOR,
       case when d.origem = 4 then d.pecas else 0 end as PECAS_CONDENACAO,
       d.pecas as PECAS_PROD_COND,
       d.peso + d.peso_condenacao as PESO_PROD_COND
  from fontes_detalhe d
  join produtos_figura pr on pr.sequencial_produto = d.sequencial_produto
 where (d.origem = 5 or pr.conta_producao = 1)
   and (cast(:ordem as integer) = 0 or d.id_tabela_pcp = cast(:ordem as integer))
 order by d.id_tabela_pcp, d.origem, d.data_hora, d.lote
