/*PRG #7867*/
/* Q_SubRelatorioContrato: the products of Q_SubRelatorio broken by the export
   sales order their lots were made for, with the product weighings of the
   period as a further source and the kilogram variations taken against each
   row's own weights. */
with
/* @inclui ordens_saida.sql */
/* The run's lots this output counts (read once per run, see
   lotes_execucao.sql): all of them, whatever their store, per sales order. */
lotes_contados as (
  select k.id_tabela_pcp, k.id_parametro_lote, k.sequencial_produto, k.id_ordem_venda, k.caixas, k.pecas, k.peso
    from zemor_lotes_execucao k
),
/* The run's earlier leftover this output counts (see sobras_execucao.sql),
   on the same terms. */
sobras_contadas as (
  select s.id_tabela_pcp, s.id_parametro_lote, s.sequencial_produto, s.id_ordem_venda, s.caixas, s.pecas, s.peso
    from zemor_sobras_execucao s
),
/* Production outside the lots, under the family of the product's group. One
   ledger entry may match several products, and what was recorded without an
   order may match several chosen orders: within each source it counts once. */
producao_avulsa as (
  /* 5. Stock entries of the period booked to these orders for groups
        measured by stock ('M'), also those the closing of an order generates
        (the run's, see estoque_execucao.sql) */
  select e.id_familia, e.sequencial_produto, e.operacao,
         cast(null as integer) as codigo_empresa, cast(null as integer) as id_linha_producao,
         cast(null as integer) as numero_lote, e.quantidade2 as pecas, e.quantidade as peso
    from (select g.id_familia, e.sequencial_produto, e.operacao, e.quantidade, e.quantidade2,
                 row_number() over (partition by e.sequencial_material
                                    order by e.sequencial_conta_corrente) as repeticao
/* @inclui estoque_contrato.sql */
         ) e
   where e.repeticao = 1
  union all
  /* 5. Stock entries of the period of 'CSO' products whose group, measured
        by stock, takes the entry's movement type: booked without an order,
        each counts under the first chosen order of its company, day and
        family, in that order's operation */
  select cso.id_familia, cso.sequencial_produto, cast(null as varchar(10)),
         cast(null as integer), cast(null as integer), cast(null as integer), cso.pecas, cso.peso
    from (select g.id_familia, pr.sequencial_produto, cc.quantidade2 as pecas, cc.quantidade as peso,
                 op.id_tabela_pcp,
                 row_number() over (partition by cc.sequencial_material
                                    order by pr.sequencial_produto, op.id_tabela_pcp) as repeticao
/* @inclui cso_contrato.sql */
         ) cso
   where cso.repeticao = 1
     and cso.id_tabela_pcp in (select ordens_saida.id_tabela_pcp from ordens_saida)
  union all
  /* 7. Product weighings of the period that are not leftover: weighed
        without an order, each counts under the first chosen order of its
        company, day and family (on its line, when it names one), in that
        order's operation */
  select w.id_familia, w.sequencial_produto, cast(null as varchar(10)),
         w.codigo_empresa, w.id_linha_producao, w.numero_lote, w.pecas, w.peso
    from (select g.id_familia, pp.sequencial_produto, lp.codigo_empresa, lp.id_linha_producao, l.numero_lote,
                 pp.quantidade_pecas as pecas, pp.peso, op.id_tabela_pcp,
                 row_number() over (partition by pp.id_pesagem_produto order by op.id_tabela_pcp) as ordem
/* @inclui pesagens_produto_contrato.sql */
         ) w
   where w.ordem = 1
     and w.id_tabela_pcp in (select ordens_saida.id_tabela_pcp from ordens_saida)
),
/* Standard and complementary groups, here without a product. */
grupos_padrao as (
  select g.id_grupo, cast(null as integer) as sequencial_produto
    from zemor_pcp.grupo g
   where g.apuracao_rendimento in ('R', 'D')
),
/* @inclui fontes_saida.sql */
/* @inclui produtos_saida.sql */
/* Level 9: kilograms of each row's own weights, net plus condemned, and the
   printed order (the product order options do not apply here). */
select v.TIPO, v.CODIGO_EMPRESA, v.ID_LINHA_PRODUCAO, v.NUMERO_LOTE, v.ORDENA_GRUPO, v.GRUPO_PAI,
       v.APURACAO_RENDIMENTO, v.CODIGO_FAMILIA, v.NOME_FAMILIA, v.ID_GRUPO, v.CODIGO_GRUPO,
       v.NUMERO_REFERENCIA_FRIGORIFICO, v.CLIENTE, v.GRUPO,
       v.CODIGO_PRODUTO, v.SEQUENCIAL_PRODUTO, v.DESCRICAO_PRODUTO, v.RENDIMENTO_PADRAO_PRODUTO,
       v.CAIXAS, v.PECAS, v.CAIXAS_PRODUZIDAS, v.PECAS_PRODUZIDAS, v.PESO_PRODUZIDAS,
       v.CAIXAS_SOBRA_PERIODO, v.PECAS_SOBRA_PERIODO, v.PESO_SOBRA_PERIODO,
       v.CAIXAS_SOBRA_ANTERIOR, v.PECAS_SOBRA_ANTERIOR, v.PESO_SOBRA_ANTERIOR,
       v.CAIXAS_CONDENACAO, v.PECAS_CONDENACAO, v.PESO_CONDENACAO,
       v.QUANTIDADE_ENT_GP, v.QUANTIDADE_ENT_GP_PAI, v.QUANTIDADE_ENT_TIPO_GP, v.QUANTIDADE_TOTAL_ENT,
       v.PESO_TOTAL_ENT, v.PESO_GP_ENT, v.PESO, v.RENDIMENTO_PADRAO_GRUPO,
       v.PESO_MEDIO_PC_ENT, v.PESO_MEDIO_PC, v.PESO_MEDIO_CX, v.RENDIMENTO_CORTE, v.RENDIMENTO_TOTAL,
       v.PESO_TOTAL_PRODUCAO,
       v.DESCRICAO_GRUPO_PAI, v.QTDE_GRUPOS, v.PESO_TOTAL_GRUPO, v.PESO_TOTAL_GRUPO_PAI, v.PESO_TOTAL_TIPO,
       v.RENDIMENTO,
       v.TIPO_LABEL, v.RENDIMENTO_PONDERADO_PRODUTO,
       v.PESO_MEDIO_PC_GRUPO, v.PESO_MEDIO_PC_GRUPO_PAI, v.PESO_MEDIO_PC_TIPO, v.PESO_MEDIO_PC_GERAL,
       v.PESO_MEDIO_PC_ENT_GRUPO, v.PESO_MEDIO_PC_ENT_GRUPO_PAI, v.REPETICAO_GRUPO_PAI, v.PESO_MEDIO_PC_ENT_GERAL,
       v.PESO_MEDIO_CX_GRUPO, v.PESO_MEDIO_CX_GRUPO_PAI, v.PESO_MEDIO_CX_TIPO, v.PESO_MEDIO_CX_GERAL,
       v.RENDIMENTO_GRUPO, v.RENDIMENTO_GRUPO_PAI, v.RENDIMENTO_TIPO_TOTAL,
       v.RENDIMENTO_PONDERADO_GRUPO, v.RENDIMENTO_PONDERADO_GRUPO_PAI, v.RENDIMENTO_PONDERADO_TIPO,
       v.VARIACAO_PRODUTO_PERCENTUAL, v.VARIACAO_GRUPO_PERCENTUAL, v.VARIACAO_GRUPO_PAI_PERCENTUAL,
       v.VARIACAO_TIPO_PERCENTUAL,
       v.PESO_MEDIO_PC_ENT_TIPO, v.QUEBRA_TIPO_TOTAL,
       v.VARIACAO_PRODUTO_PERCENTUAL * v.PESO / 100.0 as VARIACAO_PRODUTO_KG,
       v.VARIACAO_GRUPO_PERCENTUAL * v.PESO_TOTAL_GRUPO / 100.0 as VARIACAO_GRUPO_KG,
       v.VARIACAO_GRUPO_PAI_PERCENTUAL * v.PESO_TOTAL_GRUPO_PAI / 100.0 as VARIACAO_GRUPO_PAI_KG,
       v.VARIACAO_TIPO_PERCENTUAL * v.PESO_TOTAL_TIPO / 100.0 as VARIACAO_TIPO_KG,
       coalesce(v.CAIXAS, 0) + coalesce(v.CAIXAS_CONDENACAO, 0) as CAIXAS_PROD_COND,
       coalesce(v.PECAS, 0) + coalesce(v.PECAS_CONDENACAO, 0) as PECAS_PROD_COND,
       coalesce(v.PESO, 0) + coalesce(v.PESO_CONDENACAO, 0) as PESO_PROD_COND,
       coalesce(v.PESO_TOTAL_ENT, 0) + coalesce(v.PESO_CONDENACAO, 0) as PESO_PROD_COND_TOTAL_ENT
  from variacoes v
 order by v.CODIGO_FAMILIA, v.TIPO, v.ORDENA_GRUPO, v.CODIGO_GRUPO, v.GRUPO_PAI,
          v.DESCRICAO_PRODUTO nulls last, v.SEQUENCIAL_PRODUTO nulls last,
          v.NUMERO_REFERENCIA_FRIGORIFICO, v.CLIENTE
