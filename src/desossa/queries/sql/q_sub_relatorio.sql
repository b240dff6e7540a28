/* Q_SubRelatorio: the products that came out of the chosen production orders
   for one family and one operation (those of the main query's current row),
   with their input, yields, weighted standard yields and variations. */
with
/* The chosen production orders, each one once however often it is listed. */
ordens as (
  select distinct cast(ci.numero as integer) as id_tabela_pcp
    from zemor.clausula_in ci
   where ci.chave = 1
),
/* @inclui ordens_saida.sql */
/* Weighted standard yield per group, from the host routine, over the chosen
   orders this output covers: the filters of its production sources. */
meta as (
  select mr.id_grupo, mr.meta_ponderada
    from zemor_meta_rendimento_ponderada(cast(:codigo_empresa as integer),
                                         zemor_trunc_dia(:data_movimento), zemor_trunc_dia(:data_movimento_final),
                                         cast(:id_linha_producao as integer), cast(:codigo_familia as integer),
                                         cast(:id_tabela_pcp_mae as integer), cast(:OPERACAO as varchar(10))) mr
),
/* Level 1, lots: the lots of the chosen orders summed per family and
   product before anything is described; describing every
   lot cost most of the query's time. Summed once: the server would otherwise
   sum them again for each row it joins them to. */
lotes as materialized (
  /* 1. Production that is not leftover, and 3. leftover made by these orders,
        whatever its day: one walk over the run's lots (read once per run,
        see lotes_execucao.sql) serves both. */
  select op.id_familia, k.sequencial_produto, op.operacao,
         max(lp.codigo_empresa) as codigo_empresa, max(op.id_linha_producao) as id_linha_producao,
         max(l.numero_lote) as numero_lote,
         sum(k.caixas) as caixas, sum(k.pecas) as pecas, zemor_arredonda(sum(k.peso), 3) as peso,
         1 - l.sobra_producao as producao, 0 as sobra_anterior, l.sobra_producao as sobra_periodo
    from zemor_lotes_execucao k
    join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = k.id_tabela_pcp
    join zemor_pcp.linha_producao lp on lp.id_linha_producao = op.id_linha_producao
    join zemor_pcp.parametro_lote l on l.id_parametro_lote = k.id_parametro_lote
    join zemor_mat.almoxarifado a on a.codigo_almoxarifado = k.codigo_almoxarifado
   where k.id_tabela_pcp in (select ordens_saida.id_tabela_pcp from ordens_saida)
     and l.origem = 'P' and l.rendimento = 1 and l.sobra_producao in (0, 1)
     and a.codigo_empresa = l.codigo_empresa
     and (l.sobra_producao = 1
          or op.data_programacao between zemor_trunc_dia(:data_movimento) and zemor_trunc_dia(:data_movimento_final))
     and l.numero_lote = case when cast(:parametro_lote as integer) = 0 then l.numero_lote else cast(:parametro_lote as integer) end
   group by op.id_familia, k.sequencial_produto, op.operacao, l.sobra_producao
  union all
  /* 4. Leftover of earlier days weighed into these orders: one box per weighing
        (the run's, read once per run, see sobras_execucao.sql) */
  select op.id_familia, s.sequencial_produto, op.operacao,
         max(lp.codigo_empresa) as codigo_empresa, max(op.id_linha_producao) as id_linha_producao,
         max(s.numero_lote) as numero_lote,
         sum(s.caixas) as caixas, sum(s.pecas) as pecas, zemor_arredonda(sum(s.peso), 3) as peso,
         0, 1, 0
    from zemor_sobras_execucao s
    join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = s.id_tabela_pcp
    join zemor_pcp.linha_producao lp on lp.id_linha_producao = op.id_linha_producao
   where s.id_tabela_pcp in (select ordens_saida.id_tabela_pcp from ordens_saida)
     and s.numero_lote = case when cast(:parametro_lote as integer) = 0 then s.numero_lote else cast(:parametro_lote as integer) end
   group by op.id_familia, s.sequencial_produto, op.operacao
),
/* Level 1: source rows, one kind per block; exactly one of the flags
   producao, sobra_anterior, sobra_periodo, condenacao is 1. */
fontes as (
  /* 1, 3 and 4: the lots, described */
  select case when g.tipo_grupo = 'P' then 'PRODUTO' else 'SUB-PRODUTO' end as tipo,
         k.codigo_empresa, k.id_linha_producao, k.numero_lote,
         0 as ordena_grupo, trunc(g.codigo_grupo) as grupo_pai, g.apuracao_rendimento,
         f.id_familia, coalesce(f.codigo_familia, 999) as codigo_familia,
         coalesce(f.descricao, '(SEM FAMILIA)') as nome_familia,
         pr.sequencial_produto, pr.codigo_produto, pr.descricao as descricao_produto,
         coalesce(m.meta_ponderada,
                  case when k.operacao in ('R', 'C') then coalesce(pr.rendimento_reprocesso, 0)
                       else coalesce(pr.rendimento_padrao, 0) end) as rendimento_padrao_produto,
         k.caixas, k.pecas, k.peso,
         g.id_grupo, coalesce(g.codigo_grupo, 999) as codigo_grupo, coalesce(g.descricao, '(SEM GRUPO)') as grupo,
         coalesce(m.meta_ponderada, coalesce(g.rendimento_padrao, 0)) as rendimento_padrao_grupo,
         k.producao, k.sobra_anterior, k.sobra_periodo, 0 as condenacao
    from lotes k
    left join zemor_pcp.familia f on f.id_familia = k.id_familia
    join zemor_ven.produto pr on pr.sequencial_produto = k.sequencial_produto
    left join zemor_pcp.grupo g on g.id_grupo = pr.id_grupo
    left join meta m on m.id_grupo = g.id_grupo
   where coalesce(g.apuracao_rendimento, 'P') = 'P'
  union all
  /* 2. Condemnation: movements of the period, no lot */
  select case when g.tipo_grupo = 'P' then 'PRODUTO' else 'SUB-PRODUTO' end,
         lp.codigo_empresa, op.id_linha_producao, cast(null as integer),
         0, trunc(g.codigo_grupo), g.apuracao_rendimento,
         f.id_familia, coalesce(f.codigo_familia, 999), coalesce(f.descricao, '(SEM FAMILIA)'),
         pr.sequencial_produto, pr.codigo_produto, pr.descricao,
         coalesce(m.meta_ponderada,
                  case when op.operacao in ('R', 'C') then coalesce(pr.rendimento_reprocesso, 0)
                       else coalesce(pr.rendimento_padrao, 0) end),
         1, mc.quantidade, mc.peso,
         g.id_grupo, coalesce(g.codigo_grupo, 999), coalesce(g.descricao, '(SEM GRUPO)'),
         coalesce(m.meta_ponderada, coalesce(g.rendimento_padrao, 0)),
         0, 0, 0, 1
    from ordens
    join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = ordens.id_tabela_pcp
    join zemor_pcp.linha_producao lp on lp.id_linha_producao = op.id_linha_producao
    left join zemor_pcp.familia f on f.id_familia = op.id_familia
    join zemor_pcp.movimento_condenacao mc on mc.id_tabela_pcp = op.id_tabela_pcp
    join zemor_ven.produto pr on pr.sequencial_produto = mc.sequencial_produto
    left join zemor_pcp.grupo g on g.id_grupo = pr.id_grupo
    left join meta m on m.id_grupo = g.id_grupo
   where mc.data_movimento >= zemor_trunc_dia(:data_movimento)
     and zemor_trunc_dia(mc.data_movimento) <= zemor_trunc_dia(:data_movimento_final)
     and coalesce(g.apuracao_rendimento, 'P') = 'P'
     and f.codigo_familia = case when cast(:codigo_familia as integer) = 0 then f.codigo_familia else cast(:codigo_familia as integer) end
     and lp.codigo_empresa = case when cast(:codigo_empresa as integer) = 0 then lp.codigo_empresa else cast(:codigo_empresa as integer) end
     and op.id_linha_producao = case when cast(:id_linha_producao as integer) = 0 then op.id_linha_producao else cast(:id_linha_producao as integer) end
     and coalesce(op.id_tabela_pcp_mae, 0) = case when cast(:id_tabela_pcp_mae as integer) = 0 then coalesce(op.id_tabela_pcp_mae, 0) else cast(:id_tabela_pcp_mae as integer) end
     and op.operacao = cast(:OPERACAO as varchar(10))
  union all
  /* 5. Stock entries booked to these orders, for groups measured by stock ('M')
        (the run's, read once per run, see estoque_execucao.sql). One ledger
        entry may match several products: it counts once. */
  select tipo, codigo_empresa, id_linha_producao, numero_lote, ordena_grupo, grupo_pai, apuracao_rendimento,
         id_familia, codigo_familia, nome_familia, sequencial_produto, codigo_produto, descricao_produto,
         rendimento_padrao_produto, caixas, pecas, peso, id_grupo, codigo_grupo, grupo, rendimento_padrao_grupo,
         producao, sobra_anterior, sobra_periodo, condenacao
    from (select case when g.tipo_grupo = 'P' then 'PRODUTO' else 'SUB-PRODUTO' end as tipo,
                 cast(null as integer) as codigo_empresa, cast(null as integer) as id_linha_producao,
                 cast(null as integer) as numero_lote,
                 0 as ordena_grupo, trunc(g.codigo_grupo) as grupo_pai, g.apuracao_rendimento,
                 f.id_familia, coalesce(f.codigo_familia, 999) as codigo_familia,
                 coalesce(f.descricao, '(SEM FAMILIA)') as nome_familia,
                 pr.sequencial_produto, pr.codigo_produto, pr.descricao as descricao_produto,
                 coalesce(m.meta_ponderada,
                          case when e.operacao in ('R', 'C') then coalesce(pr.rendimento_reprocesso, 0)
                               else coalesce(pr.rendimento_padrao, 0) end) as rendimento_padrao_produto,
                 1 as caixas, e.quantidade2 as pecas, e.quantidade as peso,
                 g.id_grupo, coalesce(g.codigo_grupo, 999) as codigo_grupo, coalesce(g.descricao, '(SEM GRUPO)') as grupo,
                 coalesce(m.meta_ponderada, coalesce(g.rendimento_padrao, 0)) as rendimento_padrao_grupo,
                 1 as producao, 0 as sobra_anterior, 0 as sobra_periodo, 0 as condenacao,
                 row_number() over (partition by e.sequencial_material
                                    order by e.sequencial_conta_corrente) as repeticao
            from zemor_estoque_execucao e
            join zemor_ven.produto pr on pr.sequencial_produto = e.sequencial_produto
            left join zemor_pcp.grupo g on g.id_grupo = pr.id_grupo
            left join zemor_pcp.familia f on f.id_familia = e.id_familia
            left join meta m on m.id_grupo = g.id_grupo
           where e.data_programacao >= zemor_trunc_dia(:data_movimento)
             and zemor_trunc_dia(e.data_programacao) <= zemor_trunc_dia(:data_movimento_final)
             and e.id_linha_producao = case when cast(:id_linha_producao as integer) = 0 then e.id_linha_producao else cast(:id_linha_producao as integer) end
             and coalesce(f.codigo_familia, 0) = case when cast(:codigo_familia as integer) = 0 then coalesce(f.codigo_familia, 0) else cast(:codigo_familia as integer) end
             and coalesce(e.id_tabela_pcp_mae, 0) = case when cast(:id_tabela_pcp_mae as integer) = 0 then coalesce(e.id_tabela_pcp_mae, 0) else cast(:id_tabela_pcp_mae as integer) end
             and e.operacao = cast(:OPERACAO as varchar(10))
             and e.codigo_empresa = case when cast(:codigo_empresa as integer) = 0 then e.codigo_empresa else cast(:codigo_empresa as integer) end
         ) estoque
   where estoque.repeticao = 1
  union all
  /* 6. Standard ('R') and complementary ('D') groups of the family, so that
        each appears with its standard yield even when nothing was made in it */
  select case when g.tipo_grupo = 'P' then 'PRODUTO' else 'SUB-PRODUTO' end,
         cast(null as integer), cast(null as integer), cast(null as integer),
         case when g.apuracao_rendimento = 'R' then 1 else 2 end, trunc(g.codigo_grupo), g.apuracao_rendimento,
         f.id_familia, coalesce(f.codigo_familia, 999), coalesce(f.descricao, '(SEM FAMILIA)'),
         pr.sequencial_produto, pr.codigo_produto, pr.descricao,
         0,
         0, 0, 0,
         g.id_grupo, g.codigo_grupo, coalesce(g.descricao, '(SEM GRUPO)'),
         coalesce(m.meta_ponderada, coalesce(g.rendimento_padrao, 0)),
         1, 0, 0, 0
    from zemor_pcp.grupo g
    left join zemor_pcp.familia f on f.id_familia = g.id_familia
    left join zemor_ven.produto pr on pr.sequencial_produto = g.sequencial_produto
    left join meta m on m.id_grupo = g.id_grupo
   where g.apuracao_rendimento in ('R', 'D')
     and f.codigo_familia = case when cast(:codigo_familia as integer) = 0 then f.codigo_familia else cast(:codigo_familia as integer) end
),
/* Level 2: one row per product; leftovers of the period add to the net
   figures, leftovers of earlier days subtract, condemnation stays apart. */
produtos as (
  select tipo, ordena_grupo, grupo_pai, apuracao_rendimento, id_familia, codigo_familia, nome_familia,
         id_grupo, codigo_grupo, grupo, sequencial_produto, codigo_produto, descricao_produto,
         rendimento_padrao_produto, rendimento_padrao_grupo,
         max(codigo_empresa) as codigo_empresa,
         max(id_linha_producao) as id_linha_producao,
         max(numero_lote) as numero_lote,
         sum(case when producao = 1 or sobra_periodo = 1 then caixas when sobra_anterior = 1 then -caixas else 0 end) as caixas,
         sum(case when producao = 1 or sobra_periodo = 1 then pecas when sobra_anterior = 1 then -pecas else 0 end) as pecas,
         zemor_arredonda(sum(case when producao = 1 or sobra_periodo = 1 then peso when sobra_anterior = 1 then -peso else 0 end), 3) as peso,
         sum(case when producao = 1 then caixas else 0 end) as caixas_produzidas,
         sum(case when producao = 1 then pecas else 0 end) as pecas_produzidas,
         zemor_arredonda(sum(case when producao = 1 then peso else 0 end), 3) as peso_produzidas,
         sum(case when sobra_periodo = 1 then caixas else 0 end) as caixas_sobra_periodo,
         sum(case when sobra_periodo = 1 then pecas else 0 end) as pecas_sobra_periodo,
         zemor_arredonda(sum(case when sobra_periodo = 1 then peso else 0 end), 3) as peso_sobra_periodo,
         sum(case when sobra_anterior = 1 then caixas else 0 end) as caixas_sobra_anterior,
         sum(case when sobra_anterior = 1 then pecas else 0 end) as pecas_sobra_anterior,
         zemor_arredonda(sum(case when sobra_anterior = 1 then peso else 0 end), 3) as peso_sobra_anterior,
         sum(case when condenacao = 1 then caixas else 0 end) as caixas_condenacao,
         sum(case when condenacao = 1 then pecas else 0 end) as pecas_condenacao,
         zemor_arredonda(sum(case when condenacao = 1 then peso else 0 end), 3) as peso_condenacao
    from fontes
   group by tipo, ordena_grupo, grupo_pai, apuracao_rendimento, id_familia, codigo_familia, nome_familia,
            id_grupo, codigo_grupo, grupo, sequencial_produto, codigo_produto, descricao_produto,
            rendimento_padrao_produto, rendimento_padrao_grupo
),
/* @inclui entradas_materia_prima.sql */
/* Level 4: products with the input of their group. */
com_entradas as (
  select pd.tipo, pd.ordena_grupo, pd.grupo_pai, pd.apuracao_rendimento, pd.id_familia, pd.codigo_familia,
         pd.nome_familia, pd.id_grupo, pd.codigo_grupo, pd.grupo, pd.sequencial_produto, pd.codigo_produto,
         pd.descricao_produto, pd.rendimento_padrao_produto, pd.rendimento_padrao_grupo,
         pd.codigo_empresa, pd.id_linha_producao, pd.numero_lote,
         pd.caixas, pd.pecas, pd.peso,
         pd.caixas_produzidas, pd.pecas_produzidas, pd.peso_produzidas,
         pd.caixas_sobra_periodo, pd.pecas_sobra_periodo, pd.peso_sobra_periodo,
         pd.caixas_sobra_anterior, pd.pecas_sobra_anterior, pd.peso_sobra_anterior,
         pd.caixas_condenacao, pd.pecas_condenacao, pd.peso_condenacao,
         sum(e.quantidade_gp) as quantidade_ent_gp,
         max(e.quantidade_gp_pai) as quantidade_ent_gp_pai,
         max(e.quantidade_tipo_gp) as quantidade_ent_tipo_gp,
         max(ef.quantidade_total) as quantidade_total_ent,
         max(ef.peso_total) as peso_total_ent,
         zemor_arredonda(sum(e.peso_gp), 3) as peso_gp_ent
    from produtos pd
    left join entradas e on e.id_grupo = pd.id_grupo and e.id_familia = pd.id_familia
    left join entradas_familia ef on ef.id_familia = pd.id_familia
   group by pd.tipo, pd.ordena_grupo, pd.grupo_pai, pd.apuracao_rendimento, pd.id_familia, pd.codigo_familia,
            pd.nome_familia, pd.id_grupo, pd.codigo_grupo, pd.grupo, pd.sequencial_produto, pd.codigo_produto,
            pd.descricao_produto, pd.rendimento_padrao_produto, pd.rendimento_padrao_grupo,
            pd.codigo_empresa, pd.id_linha_producao, pd.numero_lote,
            pd.caixas, pd.pecas, pd.peso,
            pd.caixas_produzidas, pd.pecas_produzidas, pd.peso_produzidas,
            pd.caixas_sobra_periodo, pd.pecas_sobra_periodo, pd.peso_sobra_periodo,
            pd.caixas_sobra_anterior, pd.pecas_sobra_anterior, pd.peso_sobra_anterior,
            pd.caixas_condenacao, pd.pecas_condenacao, pd.peso_condenacao
),
/* Level 5: yields against the group's input and the family's input. The group
   code is shown as text in the '999.9' picture (blank sign position, three
   digit places; a code of 1000 or more in full, where the picture would
   overflow); the later group partitions use that text. */
rendimentos as (
  select ce.tipo as TIPO, ce.codigo_empresa as CODIGO_EMPRESA, ce.id_linha_producao as ID_LINHA_PRODUCAO,
         ce.numero_lote as NUMERO_LOTE, ce.ordena_grupo as ORDENA_GRUPO, ce.grupo_pai as GRUPO_PAI,
         ce.apuracao_rendimento as APURACAO_RENDIMENTO, ce.codigo_familia as CODIGO_FAMILIA,
         ce.nome_familia as NOME_FAMILIA, ce.id_grupo as ID_GRUPO,
         coalesce(zemor_texto_999_9(ce.codigo_grupo), ' ') as CODIGO_GRUPO,
         ce.grupo as GRUPO, ce.codigo_produto as CODIGO_PRODUTO, ce.sequencial_produto as SEQUENCIAL_PRODUTO,
         ce.descricao_produto as DESCRICAO_PRODUTO, ce.rendimento_padrao_produto as RENDIMENTO_PADRAO_PRODUTO,
         ce.caixas as CAIXAS, ce.pecas as PECAS,
         ce.caixas_produzidas as CAIXAS_PRODUZIDAS, ce.pecas_produzidas as PECAS_PRODUZIDAS, ce.peso_produzidas as PESO_PRODUZIDAS,
         ce.caixas_sobra_periodo as CAIXAS_SOBRA_PERIODO, ce.pecas_sobra_periodo as PECAS_SOBRA_PERIODO, ce.peso_sobra_periodo as PESO_SOBRA_PERIODO,
         ce.caixas_sobra_anterior as CAIXAS_SOBRA_ANTERIOR, ce.pecas_sobra_anterior as PECAS_SOBRA_ANTERIOR, ce.peso_sobra_anterior as PESO_SOBRA_ANTERIOR,
         ce.caixas_condenacao as CAIXAS_CONDENACAO, ce.pecas_condenacao as PECAS_CONDENACAO, ce.peso_condenacao as PESO_CONDENACAO,
         ce.quantidade_ent_gp as QUANTIDADE_ENT_GP, ce.quantidade_ent_gp_pai as QUANTIDADE_ENT_GP_PAI,
         ce.quantidade_ent_tipo_gp as QUANTIDADE_ENT_TIPO_GP, ce.quantidade_total_ent as QUANTIDADE_TOTAL_ENT,
         ce.peso_total_ent as PESO_TOTAL_ENT, ce.peso_gp_ent as PESO_GP_ENT, ce.peso as PESO,
         ce.rendimento_padrao_grupo as RENDIMENTO_PADRAO_GRUPO,
         case when ce.quantidade_ent_gp = 0 then 0 else ce.peso * 1.0 / ce.quantidade_ent_gp end as PESO_MEDIO_PC_ENT,
         case when ce.pecas_produzidas = 0 then 0 else ce.peso * 1.0 / ce.pecas_produzidas end as PESO_MEDIO_PC,
         case when ce.caixas_produzidas = 0 then 0 else ce.peso * 1.0 / ce.caixas_produzidas end as PESO_MEDIO_CX,
         case when ce.apuracao_rendimento = 'R' then zemor_arredonda(ce.rendimento_padrao_grupo, 4)
              when coalesce(ce.peso_gp_ent, ce.peso_total_ent) = 0 or ce.peso = 0 then 0
              else zemor_arredonda(ce.peso * 100.0 / coalesce(ce.peso_gp_ent, ce.peso_total_ent), 4)
         end as RENDIMENTO_CORTE,
         case when ce.apuracao_rendimento = 'R' then zemor_arredonda(ce.rendimento_padrao_grupo, 4)
              when ce.peso_total_ent = 0 or ce.peso = 0 then 0
              else zemor_arredonda(ce.peso * 100.0 / ce.peso_total_ent, 4)
         end as RENDIMENTO_TOTAL,
         zemor_arredonda(sum(ce.peso) over (partition by ce.codigo_familia), 3) as PESO_TOTAL_PRODUCAO
    from com_entradas ce
),
/* @inclui totais_variacoes.sql */
/* Level 9: kilograms of the main row's raw material, net plus condemned,
   and the printed order. */
select v.TIPO, v.CODIGO_EMPRESA, v.ID_LINHA_PRODUCAO, v.NUMERO_LOTE, v.ORDENA_GRUPO, v.GRUPO_PAI,
       v.APURACAO_RENDIMENTO, v.CODIGO_FAMILIA, v.NOME_FAMILIA, v.ID_GRUPO, v.CODIGO_GRUPO, v.GRUPO,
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
       v.VARIACAO_PRODUTO_PERCENTUAL * cast(:peso_total as numeric) / 100.0 as VARIACAO_PRODUTO_KG,
       v.VARIACAO_GRUPO_PERCENTUAL * cast(:peso_total as numeric) / 100.0 as VARIACAO_GRUPO_KG,
       v.VARIACAO_GRUPO_PAI_PERCENTUAL * cast(:peso_total as numeric) / 100.0 as VARIACAO_GRUPO_PAI_KG,
       v.VARIACAO_TIPO_PERCENTUAL * cast(:peso_total as numeric) / 100.0 as VARIACAO_TIPO_KG,
       coalesce(v.CAIXAS, 0) + coalesce(v.CAIXAS_CONDENACAO, 0) as CAIXAS_PROD_COND,
       coalesce(v.PECAS, 0) + coalesce(v.PECAS_CONDENACAO, 0) as PECAS_PROD_COND,
       coalesce(v.PESO, 0) + coalesce(v.PESO_CONDENACAO, 0) as PESO_PROD_COND
  from variacoes v
 order by v.CODIGO_FAMILIA, v.TIPO, v.ORDENA_GRUPO, v.CODIGO_GRUPO, v.GRUPO_PAI,
          case when cast(:ordena_por as varchar(1)) = 'C' then v.CODIGO_PRODUTO end nulls last,
          v.DESCRICAO_PRODUTO nulls last, v.SEQUENCIAL_PRODUTO nulls last
