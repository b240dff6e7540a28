/* Included by q_sub_relatorio.sql and q_sub_relatorio_contrato.sql after
   their own choice of sources: lotes_contados and sobras_contadas (the run's
   lots and earlier leftover the output counts), producao_avulsa (production
   outside the lots, already filtered) and grupos_padrao (the standard and
   complementary groups, with the product each output shows for them). Ends
   with the comma of the next level. */
/* Level 1, lots: the lots of the chosen orders summed per family, product
   and sales order before anything is described; describing every lot cost
   most of the query's time. Summed once: the server would otherwise sum them
   again for each row it joins them to. */
lotes as materialized (
  /* 1. Production that is not leftover, and 3. leftover made by these orders,
        whatever its day (no sales order): one walk over the run's lots
        serves both. */
  select op.id_familia, k.sequencial_produto, op.operacao,
         case when l.sobra_producao = 0 then k.id_ordem_venda end as id_ordem_venda,
         max(lp.codigo_empresa) as codigo_empresa, max(op.id_linha_producao) as id_linha_producao,
         max(l.numero_lote) as numero_lote,
         sum(k.caixas) as caixas, sum(k.pecas) as pecas, zemor_arredonda(sum(k.peso), 3) as peso,
         1 - l.sobra_producao as producao, 0 as sobra_anterior, l.sobra_producao as sobra_periodo
    from lotes_contados k
    join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = k.id_tabela_pcp
    join zemor_pcp.linha_producao lp on lp.id_linha_producao = op.id_linha_producao
    join zemor_pcp.parametro_lote l on l.id_parametro_lote = k.id_parametro_lote
   where k.id_tabela_pcp in (select ordens_saida.id_tabela_pcp from ordens_saida)
     and l.origem = 'P' and l.rendimento = 1 and l.sobra_producao in (0, 1)
     and (l.sobra_producao = 1
          or op.data_programacao between zemor_trunc_dia(:data_movimento) and zemor_trunc_dia(:data_movimento_final))
     and l.numero_lote = case when cast(:parametro_lote as integer) = 0 then l.numero_lote else cast(:parametro_lote as integer) end
   group by op.id_familia, k.sequencial_produto, op.operacao,
            case when l.sobra_producao = 0 then k.id_ordem_venda end, l.sobra_producao
  union all
  /* 4. Leftover of earlier days weighed into these orders: one box per weighing */
  select op.id_familia, s.sequencial_produto, op.operacao, s.id_ordem_venda,
         max(lp.codigo_empresa) as codigo_empresa, max(op.id_linha_producao) as id_linha_producao,
         max(l.numero_lote) as numero_lote,
         sum(s.caixas) as caixas, sum(s.pecas) as pecas, zemor_arredonda(sum(s.peso), 3) as peso,
         0, 1, 0
    from sobras_contadas s
    join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = s.id_tabela_pcp
    join zemor_pcp.linha_producao lp on lp.id_linha_producao = op.id_linha_producao
    join zemor_pcp.parametro_lote l on l.id_parametro_lote = s.id_parametro_lote
   where s.id_tabela_pcp in (select ordens_saida.id_tabela_pcp from ordens_saida)
     and l.numero_lote = case when cast(:parametro_lote as integer) = 0 then l.numero_lote else cast(:parametro_lote as integer) end
   group by op.id_familia, s.sequencial_produto, op.operacao, s.id_ordem_venda
),
/* Level 1: source rows, one kind per block; exactly one of the flags
   producao, sobra_anterior, sobra_periodo, condenacao is 1. Each carries the
   slaughterhouse reference and the client of the sales order its lots were
   made for, empty when there is none. */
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
         k.producao, k.sobra_anterior, k.sobra_periodo, 0 as condenacao,
         coalesce(ov.numero_referencia_frigorifico, '') as numero_referencia_frigorifico,
         case when c.codigo_cliente is null then ''
              else zemor_texto_numero(c.codigo_cliente) || '-' || c.razao_social end as cliente
    from lotes k
    left join zemor_pcp.familia f on f.id_familia = k.id_familia
    join zemor_ven.produto pr on pr.sequencial_produto = k.sequencial_produto
    left join zemor_pcp.grupo g on g.id_grupo = pr.id_grupo
    left join meta m on m.id_grupo = g.id_grupo
    left join zemor_ven.ordem_venda ov on ov.id_ordem_venda = k.id_ordem_venda
    left join zemor_fin.cliente c on c.codigo_cliente = ov.codigo_cliente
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
         0, 0, 0, 1, '', ''
    from ordens_saida os
    join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = os.id_tabela_pcp
    join zemor_pcp.linha_producao lp on lp.id_linha_producao = op.id_linha_producao
    left join zemor_pcp.familia f on f.id_familia = op.id_familia
    join zemor_pcp.movimento_condenacao mc on mc.id_tabela_pcp = op.id_tabela_pcp
    join zemor_ven.produto pr on pr.sequencial_produto = mc.sequencial_produto
    left join zemor_pcp.grupo g on g.id_grupo = pr.id_grupo
    left join meta m on m.id_grupo = g.id_grupo
   where mc.data_movimento >= zemor_trunc_dia(:data_movimento)
     and zemor_trunc_dia(mc.data_movimento) <= zemor_trunc_dia(:data_movimento_final)
     and coalesce(g.apuracao_rendimento, 'P') = 'P'
  union all
  /* 5. (and in the contract output 7.) Production outside the lots: one box
        per entry; the operation decides the product's standard where there
        is one */
  select case when g.tipo_grupo = 'P' then 'PRODUTO' else 'SUB-PRODUTO' end,
         a.codigo_empresa, a.id_linha_producao, a.numero_lote,
         0, trunc(g.codigo_grupo), g.apuracao_rendimento,
         f.id_familia, coalesce(f.codigo_familia, 999), coalesce(f.descricao, '(SEM FAMILIA)'),
         pr.sequencial_produto, pr.codigo_produto, pr.descricao,
         coalesce(m.meta_ponderada,
                  case when a.operacao in ('R', 'C') then coalesce(pr.rendimento_reprocesso, 0)
                       else coalesce(pr.rendimento_padrao, 0) end),
         1, a.pecas, a.peso,
         g.id_grupo, coalesce(g.codigo_grupo, 999), coalesce(g.descricao, '(SEM GRUPO)'),
         coalesce(m.meta_ponderada, coalesce(g.rendimento_padrao, 0)),
         1, 0, 0, 0, '', ''
    from producao_avulsa a
    join zemor_ven.produto pr on pr.sequencial_produto = a.sequencial_produto
    left join zemor_pcp.grupo g on g.id_grupo = pr.id_grupo
    left join zemor_pcp.familia f on f.id_familia = a.id_familia
    left join meta m on m.id_grupo = g.id_grupo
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
         1, 0, 0, 0, '', ''
    from grupos_padrao gp
    join zemor_pcp.grupo g on g.id_grupo = gp.id_grupo
    left join zemor_pcp.familia f on f.id_familia = g.id_familia
    left join zemor_ven.produto pr on pr.sequencial_produto = gp.sequencial_produto
    left join meta m on m.id_grupo = g.id_grupo
   where f.codigo_familia = case when cast(:codigo_familia as integer) = 0 then f.codigo_familia else cast(:codigo_familia as integer) end
),
