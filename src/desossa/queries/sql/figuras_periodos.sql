/* The products output (q_sub_relatorio.sql) of every family and operation of
   every period at once, for the trend and the comparison: the same levels and
   rules, each level keyed by the output a row belongs to (its period,
   operation and family), over the span's tables (zemor_*_periodos, written
   for the orders of the whole span in key 1). Only the columns the figures
   read. */
with
/* The periods, one row each: first and last programmed day. */
periodos as (
  select p.periodo, zemor_trunc_dia(p.inicio) as inicio, zemor_trunc_dia(p.fim) as fim
    from zemor_periodos_evolucao p
),
/* Each listed order once, with the output it falls in: the period its
   programmed day falls in (as each period's run takes its orders), its
   operation and family, under the filters an output applies. */
ordens_saida as (
  select op.id_tabela_pcp, pe.periodo, op.operacao, f.codigo_familia
    from (select distinct cast(ci.numero as integer) as id_tabela_pcp
            from zemor.clausula_in ci
           where ci.chave = 1) ordens
    join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = ordens.id_tabela_pcp
    join periodos pe on op.data_programacao between pe.inicio and pe.fim
    join zemor_pcp.linha_producao lp on lp.id_linha_producao = op.id_linha_producao
    join zemor_pcp.familia f on f.id_familia = op.id_familia
   where lp.codigo_empresa = case when cast(:codigo_empresa as integer) = 0 then lp.codigo_empresa else cast(:codigo_empresa as integer) end
     and op.id_linha_producao = case when cast(:id_linha_producao as integer) = 0 then op.id_linha_producao else cast(:id_linha_producao as integer) end
     and coalesce(op.id_tabela_pcp_mae, 0) = case when cast(:id_tabela_pcp_mae as integer) = 0 then coalesce(op.id_tabela_pcp_mae, 0) else cast(:id_tabela_pcp_mae as integer) end
),
saidas as (
  select distinct os.periodo, os.operacao, os.codigo_familia
    from ordens_saida os
),
/* Weighted standard yield per group of each output, from the host routine,
   called as each output calls it. */
meta as (
  select s.periodo, s.operacao, s.codigo_familia, mr.id_grupo, mr.meta_ponderada
    from saidas s
    join periodos pe on pe.periodo = s.periodo
   cross join zemor_meta_rendimento_ponderada(cast(:codigo_empresa as integer), pe.inicio, pe.fim,
                                              cast(:id_linha_producao as integer), s.codigo_familia,
                                              cast(:id_tabela_pcp_mae as integer), s.operacao) mr
),
/* The lots and earlier leftover an output counts: kept in a store of their
   lot parameter's company. */
lotes_contados as (
  select k.id_tabela_pcp, k.id_parametro_lote, k.sequencial_produto,
         cast(null as integer) as id_ordem_venda, k.caixas, k.pecas, k.peso
    from zemor_lotes_periodos k
    join zemor_pcp.parametro_lote l on l.id_parametro_lote = k.id_parametro_lote
    join zemor_mat.almoxarifado a on a.codigo_almoxarifado = k.codigo_almoxarifado
   where a.codigo_empresa = l.codigo_empresa
),
sobras_contadas as (
  select s.id_tabela_pcp, s.id_parametro_lote, s.sequencial_produto,
         cast(null as integer) as id_ordem_venda, s.caixas, s.pecas, s.peso
    from zemor_sobras_periodos s
    join zemor_pcp.parametro_lote l on l.id_parametro_lote = s.id_parametro_lote
    join zemor_mat.almoxarifado a on a.codigo_almoxarifado = s.codigo_almoxarifado
   where a.codigo_empresa = l.codigo_empresa
),
/* 5. Stock entries of groups measured by stock, left out those the closing
      of an order generates; one ledger entry counts once per output. Summed
      per product already: the products level only sums them. */
producao_avulsa as (
  select e.periodo, e.id_familia, e.sequencial_produto, e.operacao,
         sum(e.quantidade) as peso
    from (select os.periodo, e.id_familia, e.sequencial_produto, e.operacao, e.quantidade,
                 row_number() over (partition by os.periodo, os.operacao, os.codigo_familia, e.sequencial_material
                                    order by e.sequencial_conta_corrente) as repeticao
            from zemor_estoque_periodos e
            join ordens_saida os on os.id_tabela_pcp = e.id_tabela_pcp
           where e.gerada_no_fechamento = 0
             and e.codigo_empresa = case when cast(:codigo_empresa as integer) = 0 then e.codigo_empresa else cast(:codigo_empresa as integer) end
         ) e
   where e.repeticao = 1
   group by e.periodo, e.id_familia, e.sequencial_produto, e.operacao
),
/* Level 1, lots: summed per output, family, product and sales order, as
   the output sums them (the output's orders are its period's, so a lot of
   theirs is always of the period). */
lotes as materialized (
  select os.periodo, op.id_familia, k.sequencial_produto, op.operacao,
         case when l.sobra_producao = 0 then k.id_ordem_venda end as id_ordem_venda,
         sum(k.caixas) as caixas, sum(k.pecas) as pecas, zemor_arredonda(sum(k.peso), 3) as peso,
         1 - l.sobra_producao as producao, 0 as sobra_anterior, l.sobra_producao as sobra_periodo
    from lotes_contados k
    join ordens_saida os on os.id_tabela_pcp = k.id_tabela_pcp
    join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = k.id_tabela_pcp
    join zemor_pcp.parametro_lote l on l.id_parametro_lote = k.id_parametro_lote
   where l.origem = 'P' and l.rendimento = 1 and l.sobra_producao in (0, 1)
     and l.numero_lote = case when cast(:parametro_lote as integer) = 0 then l.numero_lote else cast(:parametro_lote as integer) end
   group by os.periodo, op.id_familia, k.sequencial_produto, op.operacao,
            case when l.sobra_producao = 0 then k.id_ordem_venda end, l.sobra_producao
  union all
  /* 4. Leftover of earlier days weighed into these orders */
  select os.periodo, op.id_familia, s.sequencial_produto, op.operacao, s.id_ordem_venda,
         sum(s.caixas), sum(s.pecas), zemor_arredonda(sum(s.peso), 3),
         0, 1, 0
    from sobras_contadas s
    join ordens_saida os on os.id_tabela_pcp = s.id_tabela_pcp
    join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = s.id_tabela_pcp
    join zemor_pcp.parametro_lote l on l.id_parametro_lote = s.id_parametro_lote
   where l.numero_lote = case when cast(:parametro_lote as integer) = 0 then l.numero_lote else cast(:parametro_lote as integer) end
   group by os.periodo, op.id_familia, s.sequencial_produto, op.operacao, s.id_ordem_venda
),
/* Level 1: source rows, as fontes_saida.sql (sales order references left
   out: the products output has none). */
fontes as (
  select k.periodo, k.operacao,
         case when g.tipo_grupo = 'P' then 'PRODUTO' else 'SUB-PRODUTO' end as tipo,
         0 as ordena_grupo, trunc(g.codigo_grupo) as grupo_pai, g.apuracao_rendimento,
         f.id_familia, coalesce(f.codigo_familia, 999) as codigo_familia,
         coalesce(f.descricao, '(SEM FAMILIA)') as nome_familia,
         pr.sequencial_produto, pr.codigo_produto, pr.descricao as descricao_produto,
         coalesce(m.meta_ponderada,
                  case when k.operacao in ('R', 'C') then coalesce(pr.rendimento_reprocesso, 0)
                       else coalesce(pr.rendimento_padrao, 0) end) as rendimento_padrao_produto,
         k.peso,
         g.id_grupo, coalesce(g.codigo_grupo, 999) as codigo_grupo, coalesce(g.descricao, '(SEM GRUPO)') as grupo,
         coalesce(m.meta_ponderada, coalesce(g.rendimento_padrao, 0)) as rendimento_padrao_grupo,
         k.producao, k.sobra_anterior, k.sobra_periodo, 0 as condenacao
    from lotes k
    left join zemor_pcp.familia f on f.id_familia = k.id_familia
    join zemor_ven.produto pr on pr.sequencial_produto = k.sequencial_produto
    left join zemor_pcp.grupo g on g.id_grupo = pr.id_grupo
    left join meta m on m.periodo = k.periodo and m.operacao = k.operacao and m.codigo_familia = f.codigo_familia
                    and m.id_grupo = g.id_grupo
   where coalesce(g.apuracao_rendimento, 'P') = 'P'
  union all
  /* 2. Condemnation: movements of the period, no lot */
  select os.periodo, os.operacao,
         case when g.tipo_grupo = 'P' then 'PRODUTO' else 'SUB-PRODUTO' end,
         0, trunc(g.codigo_grupo), g.apuracao_rendimento,
         f.id_familia, coalesce(f.codigo_familia, 999), coalesce(f.descricao, '(SEM FAMILIA)'),
         pr.sequencial_produto, pr.codigo_produto, pr.descricao,
         coalesce(m.meta_ponderada,
                  case when op.operacao in ('R', 'C') then coalesce(pr.rendimento_reprocesso, 0)
                       else coalesce(pr.rendimento_padrao, 0) end),
         mc.peso,
         g.id_grupo, coalesce(g.codigo_grupo, 999), coalesce(g.descricao, '(SEM GRUPO)'),
         coalesce(m.meta_ponderada, coalesce(g.rendimento_padrao, 0)),
         0, 0, 0, 1
    from ordens_saida os
    join periodos pe on pe.periodo = os.periodo
    join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = os.id_tabela_pcp
    left join zemor_pcp.familia f on f.id_familia = op.id_familia
    join zemor_pcp.movimento_condenacao mc on mc.id_tabela_pcp = op.id_tabela_pcp
    join zemor_ven.produto pr on pr.sequencial_produto = mc.sequencial_produto
    left join zemor_pcp.grupo g on g.id_grupo = pr.id_grupo
    left join meta m on m.periodo = os.periodo and m.operacao = os.operacao and m.codigo_familia = os.codigo_familia
                    and m.id_grupo = g.id_grupo
   where mc.data_movimento >= pe.inicio
     and zemor_trunc_dia(mc.data_movimento) <= pe.fim
     and coalesce(g.apuracao_rendimento, 'P') = 'P'
  union all
  /* 5. Production outside the lots */
  select a.periodo, a.operacao,
         case when g.tipo_grupo = 'P' then 'PRODUTO' else 'SUB-PRODUTO' end,
         0, trunc(g.codigo_grupo), g.apuracao_rendimento,
         f.id_familia, coalesce(f.codigo_familia, 999), coalesce(f.descricao, '(SEM FAMILIA)'),
         pr.sequencial_produto, pr.codigo_produto, pr.descricao,
         coalesce(m.meta_ponderada,
                  case when a.operacao in ('R', 'C') then coalesce(pr.rendimento_reprocesso, 0)
                       else coalesce(pr.rendimento_padrao, 0) end),
         a.peso,
         g.id_grupo, coalesce(g.codigo_grupo, 999), coalesce(g.descricao, '(SEM GRUPO)'),
         coalesce(m.meta_ponderada, coalesce(g.rendimento_padrao, 0)),
         1, 0, 0, 0
    from producao_avulsa a
    join zemor_ven.produto pr on pr.sequencial_produto = a.sequencial_produto
    left join zemor_pcp.grupo g on g.id_grupo = pr.id_grupo
    left join zemor_pcp.familia f on f.id_familia = a.id_familia
    left join meta m on m.periodo = a.periodo and m.operacao = a.operacao and m.codigo_familia = f.codigo_familia
                    and m.id_grupo = g.id_grupo
  union all
  /* 6. Standard ('R') and complementary ('D') groups of each output's family */
  select s.periodo, s.operacao,
         case when g.tipo_grupo = 'P' then 'PRODUTO' else 'SUB-PRODUTO' end,
         case when g.apuracao_rendimento = 'R' then 1 else 2 end, trunc(g.codigo_grupo), g.apuracao_rendimento,
         f.id_familia, coalesce(f.codigo_familia, 999), coalesce(f.descricao, '(SEM FAMILIA)'),
         pr.sequencial_produto, pr.codigo_produto, pr.descricao,
         0,
         0,
         g.id_grupo, g.codigo_grupo, coalesce(g.descricao, '(SEM GRUPO)'),
         coalesce(m.meta_ponderada, coalesce(g.rendimento_padrao, 0)),
         1, 0, 0, 0
    from zemor_pcp.grupo g
    join zemor_pcp.familia f on f.id_familia = g.id_familia
    join saidas s on s.codigo_familia = f.codigo_familia
    left join zemor_ven.produto pr on pr.sequencial_produto = g.sequencial_produto
    left join meta m on m.periodo = s.periodo and m.operacao = s.operacao and m.codigo_familia = s.codigo_familia
                    and m.id_grupo = g.id_grupo
   where g.apuracao_rendimento in ('R', 'D')
),
/* Level 2: one row per product; leftovers of the period add, leftovers of
   earlier days subtract, condemnation stays apart. */
produtos as (
  select periodo, operacao, tipo, ordena_grupo, grupo_pai, apuracao_rendimento, id_familia, codigo_familia,
         nome_familia, id_grupo, codigo_grupo, grupo, sequencial_produto, codigo_produto, descricao_produto,
         rendimento_padrao_produto, rendimento_padrao_grupo,
         zemor_arredonda(sum(case when producao = 1 or sobra_periodo = 1 then peso when sobra_anterior = 1 then -peso else 0 end), 3) as peso
    from fontes
   group by periodo, operacao, tipo, ordena_grupo, grupo_pai, apuracao_rendimento, id_familia, codigo_familia,
            nome_familia, id_grupo, codigo_grupo, grupo, sequencial_produto, codigo_produto, descricao_produto,
            rendimento_padrao_produto, rendimento_padrao_grupo
),
/* Level 3: raw-material input of each output, per raw material. */
pesagens_entrada as (
  select os.periodo, os.operacao, k.sequencial_produto, op.id_familia,
         zemor_arredonda(sum(k.peso_liquido), 3) as peso_liquido
    from zemor_pesagens_periodos k
    join ordens_saida os on os.id_tabela_pcp = k.id_tabela_pcp
    join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = k.id_tabela_pcp
    join zemor_pcp.parametro_lote l on l.id_parametro_lote = k.id_parametro_lote
   where l.numero_lote = case when cast(:parametro_lote as integer) = 0 then l.numero_lote else cast(:parametro_lote as integer) end
   group by os.periodo, os.operacao, k.sequencial_produto, op.id_familia
),
/* Level 3, per group: each raw material with every output group it feeds. */
entradas_grupo as (
  select pe.periodo, pe.operacao, pe.sequencial_produto, pe.id_familia, g.tipo_grupo, g.id_grupo, g.codigo_grupo,
         pe.peso_liquido as peso_grp,
         row_number() over (partition by pe.periodo, pe.operacao, pe.sequencial_produto, pe.id_familia
                            order by g.codigo_grupo, g.id_grupo) as repeticao_mp,
         row_number() over (partition by pe.periodo, pe.operacao, pe.sequencial_produto, pe.id_familia, g.id_grupo
                            order by g.codigo_grupo) as repeticao_gp
    from pesagens_entrada pe
    left join zemor_pcp.grupo_materia_prima gm on gm.sequencial_produto = pe.sequencial_produto
    left join zemor_pcp.grupo g on g.id_grupo = gm.id_grupo
),
entradas as (
  select periodo, operacao, sequencial_produto, id_familia, tipo_grupo, id_grupo, codigo_grupo,
         sum(case when repeticao_gp = 1 then peso_grp else 0 end) as peso_gp,
         sum(sum(case when repeticao_mp = 1 then peso_grp else 0 end))
           over (partition by periodo, operacao, id_familia) as peso_total
    from entradas_grupo
   group by periodo, operacao, sequencial_produto, id_familia, tipo_grupo, id_grupo, codigo_grupo
),
entradas_familia as (
  select periodo, operacao, id_familia, max(peso_total) as peso_total
    from entradas
   group by periodo, operacao, id_familia
),
/* Level 4: products with the input of their group and family. */
com_entradas as (
  select pd.periodo, pd.operacao, pd.tipo, pd.ordena_grupo, pd.grupo_pai, pd.apuracao_rendimento, pd.codigo_familia,
         pd.nome_familia, pd.id_grupo, pd.codigo_grupo, pd.grupo, pd.sequencial_produto, pd.codigo_produto,
         pd.descricao_produto, pd.rendimento_padrao_produto, pd.rendimento_padrao_grupo, pd.peso,
         max(ef.peso_total) as peso_total_ent,
         zemor_arredonda(sum(e.peso_gp), 3) as peso_gp_ent
    from produtos pd
    left join entradas e on e.periodo = pd.periodo and e.operacao = pd.operacao
                        and e.id_grupo = pd.id_grupo and e.id_familia = pd.id_familia
    left join entradas_familia ef on ef.periodo = pd.periodo and ef.operacao = pd.operacao
                                 and ef.id_familia = pd.id_familia
   group by pd.periodo, pd.operacao, pd.tipo, pd.ordena_grupo, pd.grupo_pai, pd.apuracao_rendimento, pd.id_familia,
            pd.codigo_familia, pd.nome_familia, pd.id_grupo, pd.codigo_grupo, pd.grupo, pd.sequencial_produto,
            pd.codigo_produto, pd.descricao_produto, pd.rendimento_padrao_produto, pd.rendimento_padrao_grupo, pd.peso
),
/* Level 5: yields against the group's input and the family's input. */
rendimentos as (
  select ce.periodo as PERIODO, ce.operacao as OPERACAO, ce.tipo as TIPO, ce.ordena_grupo as ORDENA_GRUPO,
         ce.grupo_pai as GRUPO_PAI, ce.apuracao_rendimento as APURACAO_RENDIMENTO,
         ce.codigo_familia as CODIGO_FAMILIA, ce.nome_familia as NOME_FAMILIA, ce.id_grupo as ID_GRUPO,
         coalesce(zemor_texto_999_9(ce.codigo_grupo), ' ') as CODIGO_GRUPO, ce.grupo as GRUPO,
         ce.codigo_produto as CODIGO_PRODUTO, ce.sequencial_produto as SEQUENCIAL_PRODUTO,
         ce.descricao_produto as DESCRICAO_PRODUTO, ce.rendimento_padrao_produto as RENDIMENTO_PADRAO_PRODUTO,
         ce.peso_total_ent as PESO_TOTAL_ENT, ce.peso as PESO,
         case when ce.apuracao_rendimento = 'R' then zemor_arredonda(ce.rendimento_padrao_grupo, 4)
              when coalesce(ce.peso_gp_ent, ce.peso_total_ent) = 0 or ce.peso = 0 then 0
              else zemor_arredonda(ce.peso * 100.0 / coalesce(ce.peso_gp_ent, ce.peso_total_ent), 4)
         end as RENDIMENTO_CORTE,
         case when ce.apuracao_rendimento = 'R' then zemor_arredonda(ce.rendimento_padrao_grupo, 4)
              when ce.peso_total_ent = 0 or ce.peso = 0 then 0
              else zemor_arredonda(ce.peso * 100.0 / ce.peso_total_ent, 4)
         end as RENDIMENTO_TOTAL
    from com_entradas ce
),
/* Level 6: totals per group, parent group and type of each output. */
totais_grupo as (
  select r.*,
         zemor_arredonda(sum(r.PESO) over (partition by r.PERIODO, r.OPERACAO, r.CODIGO_FAMILIA, r.CODIGO_GRUPO), 3) as PESO_TOTAL_GRUPO,
         zemor_arredonda(sum(r.PESO) over (partition by r.PERIODO, r.OPERACAO, r.CODIGO_FAMILIA, r.GRUPO_PAI), 3) as PESO_TOTAL_GRUPO_PAI,
         zemor_arredonda(sum(r.PESO) over (partition by r.PERIODO, r.OPERACAO, r.CODIGO_FAMILIA, r.TIPO), 3) as PESO_TOTAL_TIPO,
         case when r.TIPO = 'PRODUTO' then r.RENDIMENTO_CORTE else r.RENDIMENTO_TOTAL end as RENDIMENTO
    from rendimentos r
),
/* Level 7: weighted standard yield of each product. */
medias as (
  select t.*,
         case when t.APURACAO_RENDIMENTO in ('R', 'D') then 0
              else t.RENDIMENTO_PADRAO_PRODUTO
                   * case when cast(:METODO_RENDIMENTO_PONDERADO as integer) = 0
                          then case when t.PESO_TOTAL_GRUPO = 0 then 1 else t.PESO * 1.0 / t.PESO_TOTAL_GRUPO end
                          else case when t.PESO_TOTAL_GRUPO_PAI = 0 then 1 else t.PESO * 1.0 / t.PESO_TOTAL_GRUPO_PAI end
                     end
         end as RENDIMENTO_PONDERADO_PRODUTO,
         zemor_arredonda(sum(t.RENDIMENTO) over (partition by t.PERIODO, t.OPERACAO, t.CODIGO_FAMILIA, t.ID_GRUPO), 3) as RENDIMENTO_GRUPO,
         zemor_arredonda(sum(t.RENDIMENTO_TOTAL) over (partition by t.PERIODO, t.OPERACAO, t.CODIGO_FAMILIA, t.TIPO), 3) as RENDIMENTO_TIPO_TOTAL
    from totais_grupo t
),
/* Level 8: weighted standard per group and type, and the loss. */
variacoes as (
  select md.*,
         case when md.APURACAO_RENDIMENTO in ('R', 'D') then 0
              else zemor_arredonda(sum(md.RENDIMENTO_PONDERADO_PRODUTO) over (partition by md.PERIODO, md.OPERACAO, md.CODIGO_FAMILIA, md.ID_GRUPO), 3)
         end as RENDIMENTO_PONDERADO_GRUPO,
         case when md.APURACAO_RENDIMENTO in ('R', 'D') then 0
              else zemor_arredonda(sum(md.RENDIMENTO_PONDERADO_PRODUTO) over (partition by md.PERIODO, md.OPERACAO, md.CODIGO_FAMILIA, md.TIPO), 3)
         end as RENDIMENTO_PONDERADO_TIPO,
         zemor_arredonda(100 - md.RENDIMENTO_TIPO_TOTAL, 3) as QUEBRA_TIPO_TOTAL
    from medias md
)
select v.PERIODO, v.OPERACAO, v.TIPO, v.APURACAO_RENDIMENTO, v.CODIGO_FAMILIA, v.NOME_FAMILIA, v.ID_GRUPO,
       v.CODIGO_GRUPO, v.GRUPO, v.CODIGO_PRODUTO, v.DESCRICAO_PRODUTO, v.PESO_TOTAL_ENT, v.PESO,
       v.PESO_TOTAL_GRUPO, v.PESO_TOTAL_TIPO, v.RENDIMENTO, v.RENDIMENTO_PONDERADO_PRODUTO,
       v.RENDIMENTO_GRUPO, v.RENDIMENTO_PONDERADO_GRUPO, v.RENDIMENTO_TIPO_TOTAL, v.RENDIMENTO_PONDERADO_TIPO,
       v.QUEBRA_TIPO_TOTAL
  from variacoes v
 order by v.PERIODO, v.OPERACAO, v.CODIGO_FAMILIA, v.TIPO, v.ORDENA_GRUPO, v.CODIGO_GRUPO, v.GRUPO_PAI,
          case when cast(:ordena_por as varchar(1)) = 'C' then v.CODIGO_PRODUTO end nulls last,
          v.DESCRICAO_PRODUTO nulls last, v.SEQUENCIAL_PRODUTO nulls last
