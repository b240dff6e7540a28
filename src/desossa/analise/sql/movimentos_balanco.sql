/* Included after ordens_cobertas.sql: every weighed movement of the run, one
   row per production order, kind and product, from the run tables the report
   reads, on the report's own terms (the same filters, lots, leftovers,
   condemnations and stock entries its outputs count), so that a balance never
   disagrees with the printed figures. Kinds: 'ENTRADA' raw material weighed
   into deboning, 'SOBRA_ANTERIOR' leftover of earlier days weighed in,
   'PRODUCAO' lots and stock entries made, 'SOBRA_PERIODO' leftover made for
   later days, 'CONDENACAO' condemned product, and 'FORA' what the room
   weighed out that the report does not count: the bins of the standard and
   complementary groups, whose weight it works out instead, bone booked
   without an order ('CSO') and product weighings outside the orders -- the
   last two under the first covered order of their company, day and family,
   as the contract output takes them. The run tables, which have no index,
   drive their joins ("cross join": SQLite keeps the written order; the few
   covered orders are looked up, not the run table scanned once per order).
   Ends with the comma of the next level. */
/* the covered orders with their day: for the branches the orders drive, and
   for what goes to the first covered order of its company, day and family
   (looked up after the ledger entry or weighing it is for). Read from their
   table, whose statistics the server knows; the run tables' branches look
   their orders up by key instead. */
ordens_do_dia as not materialized (
  select oc.id_tabela_pcp, oc.operacao, oc.id_familia, oc.codigo_empresa, oc.id_linha_producao,
         oc.data_programacao, oc.dia
    from zemor_ordens_cobertas oc
),
movimentos as materialized (
  /* raw material, as the main query takes it */
  select oc.id_tabela_pcp, oc.operacao, oc.id_familia, 'ENTRADA' as tipo_movimento, k.sequencial_produto,
         sum(k.quantidade) as pecas, sum(k.peso_liquido) as peso
    from zemor_pesagens_execucao k
    cross join ordens_cobertas oc
    join zemor_pcp.parametro_lote l on l.id_parametro_lote = k.id_parametro_lote
   where oc.id_tabela_pcp = k.id_tabela_pcp
     and oc.data_programacao between zemor_trunc_dia(:data_movimento) and zemor_trunc_dia(:data_movimento_final)
     and l.numero_lote = case when cast(:parametro_lote as integer) = 0 then l.numero_lote else cast(:parametro_lote as integer) end
     and oc.codigo_empresa in (select ep.codigo_empresa from zemor.empresas_permitidas ep)
   group by oc.id_tabela_pcp, oc.operacao, oc.id_familia, k.sequencial_produto
  union all
  /* lots made: production of the period, and leftover made for later days */
  select oc.id_tabela_pcp, oc.operacao, oc.id_familia,
         case when l.sobra_producao = 1 then 'SOBRA_PERIODO' else 'PRODUCAO' end, k.sequencial_produto,
         sum(k.pecas), sum(k.peso)
    from zemor_lotes_execucao k
    cross join ordens_cobertas oc
    join zemor_pcp.parametro_lote l on l.id_parametro_lote = k.id_parametro_lote
    join zemor_mat.almoxarifado a on a.codigo_almoxarifado = k.codigo_almoxarifado
    join zemor_ven.produto pr on pr.sequencial_produto = k.sequencial_produto
    left join zemor_pcp.grupo g on g.id_grupo = pr.id_grupo
   where oc.id_tabela_pcp = k.id_tabela_pcp
     and a.codigo_empresa = l.codigo_empresa
     and l.origem = 'P' and l.rendimento = 1 and l.sobra_producao in (0, 1)
     and (l.sobra_producao = 1
          or oc.data_programacao between zemor_trunc_dia(:data_movimento) and zemor_trunc_dia(:data_movimento_final))
     and l.numero_lote = case when cast(:parametro_lote as integer) = 0 then l.numero_lote else cast(:parametro_lote as integer) end
     and coalesce(g.apuracao_rendimento, 'P') = 'P'
   group by oc.id_tabela_pcp, oc.operacao, oc.id_familia, l.sobra_producao, k.sequencial_produto
  union all
  /* leftover of earlier days weighed into these orders */
  select oc.id_tabela_pcp, oc.operacao, oc.id_familia, 'SOBRA_ANTERIOR', s.sequencial_produto,
         sum(s.pecas), sum(s.peso)
    from zemor_sobras_execucao s
    cross join ordens_cobertas oc
    join zemor_pcp.parametro_lote l on l.id_parametro_lote = s.id_parametro_lote
    join zemor_mat.almoxarifado a on a.codigo_almoxarifado = s.codigo_almoxarifado
    join zemor_ven.produto pr on pr.sequencial_produto = s.sequencial_produto
    left join zemor_pcp.grupo g on g.id_grupo = pr.id_grupo
   where oc.id_tabela_pcp = s.id_tabela_pcp
     and a.codigo_empresa = l.codigo_empresa
     and l.numero_lote = case when cast(:parametro_lote as integer) = 0 then l.numero_lote else cast(:parametro_lote as integer) end
     and coalesce(g.apuracao_rendimento, 'P') = 'P'
   group by oc.id_tabela_pcp, oc.operacao, oc.id_familia, s.sequencial_produto
  union all
  /* condemned product of the period */
  select oc.id_tabela_pcp, oc.operacao, oc.id_familia, 'CONDENACAO', mc.sequencial_produto,
         sum(mc.quantidade), sum(mc.peso)
    from ordens_do_dia oc
    join zemor_pcp.movimento_condenacao mc on mc.id_tabela_pcp = oc.id_tabela_pcp
    join zemor_ven.produto pr on pr.sequencial_produto = mc.sequencial_produto
    left join zemor_pcp.grupo g on g.id_grupo = pr.id_grupo
   where mc.data_movimento >= zemor_trunc_dia(:data_movimento)
     and zemor_trunc_dia(mc.data_movimento) <= zemor_trunc_dia(:data_movimento_final)
     and coalesce(g.apuracao_rendimento, 'P') = 'P'
   group by oc.id_tabela_pcp, oc.operacao, oc.id_familia, mc.sequencial_produto
  union all
  /* stock entries booked to the orders (groups measured by stock), one ledger
     entry once, those the closing of an order generates left out */
  select e.id_tabela_pcp, e.operacao, e.id_familia, 'PRODUCAO', e.sequencial_produto,
         sum(e.quantidade2), sum(e.quantidade)
    from (select e.id_tabela_pcp, e.operacao, e.id_familia, e.sequencial_produto, e.quantidade, e.quantidade2,
                 row_number() over (partition by e.sequencial_material, e.id_familia, e.operacao
                                    order by e.sequencial_conta_corrente) as repeticao
            from zemor_estoque_execucao e
           where e.gerada_no_fechamento = 0
             and e.data_programacao >= zemor_trunc_dia(:data_movimento)
             and zemor_trunc_dia(e.data_programacao) <= zemor_trunc_dia(:data_movimento_final)
             and e.id_linha_producao = case when cast(:id_linha_producao as integer) = 0 then e.id_linha_producao else cast(:id_linha_producao as integer) end
             /* the family looked up only when one is chosen */
             and (cast(:codigo_familia as integer) = 0
                  or coalesce((select f.codigo_familia from zemor_pcp.familia f where f.id_familia = e.id_familia), 0)
                     = cast(:codigo_familia as integer))
             and coalesce(e.id_tabela_pcp_mae, 0) = case when cast(:id_tabela_pcp_mae as integer) = 0 then coalesce(e.id_tabela_pcp_mae, 0) else cast(:id_tabela_pcp_mae as integer) end
             and e.codigo_empresa = case when cast(:codigo_empresa as integer) = 0 then e.codigo_empresa else cast(:codigo_empresa as integer) end
         ) e
   where e.repeticao = 1
   group by e.id_tabela_pcp, e.operacao, e.id_familia, e.sequencial_produto
  union all
  /* bins of the standard and complementary groups booked to the orders:
     each order's bookings (their index), the product's group tested before
     the ledger entry is looked up ("cross join": SQLite keeps the written
     order) */
  select c.id_tabela_pcp, c.operacao, c.id_familia, 'FORA', c.sequencial_produto, sum(c.quantidade2), sum(c.quantidade)
    from (select oc.id_tabela_pcp, oc.operacao, oc.id_familia, cp.sequencial_produto, cc.quantidade, cc.quantidade2,
                 row_number() over (partition by cc.sequencial_material order by cp.sequencial_conta_corrente) as repeticao
            from ordens_do_dia oc
            cross join zemor_ven.conta_corrente_produto cp
            cross join zemor_ven.produto pr
            cross join zemor_pcp.grupo g
            cross join zemor_mat.v_conta_corrente_estoque cc
           where cp.id_tabela_pcp = oc.id_tabela_pcp
             and pr.sequencial_produto = cp.sequencial_produto
             and g.id_grupo = pr.id_grupo
             and g.apuracao_rendimento in ('R', 'D')
             and cc.sequencial_material = cp.conta_corrente_estoque
             and pr.codigo_material = cc.codigo_material
             and cc.operacao = 'E'
             and oc.data_programacao between zemor_trunc_dia(:data_movimento) and zemor_trunc_dia(:data_movimento_final)
         ) c
   where c.repeticao = 1
   group by c.id_tabela_pcp, c.operacao, c.id_familia, c.sequencial_produto
  union all
  /* bone booked by movement type without an order */
  select cso.id_tabela_pcp, cso.operacao, cso.id_familia, 'FORA', cso.sequencial_produto, sum(cso.pecas), sum(cso.peso)
    from (select oc.id_tabela_pcp, oc.operacao, oc.id_familia, pr.sequencial_produto,
                 cc.quantidade2 as pecas, cc.quantidade as peso,
                 row_number() over (partition by cc.sequencial_material
                                    order by pr.sequencial_produto, oc.id_tabela_pcp) as repeticao
            from zemor_ven.produto pr
            join zemor_pcp.grupo g on g.id_grupo = pr.id_grupo
            /* the ledger read by material and day, never whole */
            cross join zemor_mat.v_conta_corrente_estoque cc
            cross join ordens_do_dia oc
           where cc.codigo_material = pr.codigo_material
             and oc.id_familia = g.id_familia
             and cc.operacao = 'E'
             and pr.tipo_classificacao = 'CSO'
             and g.codigo_tipo_movimentacao = cc.codigo_tipo_movimentacao
             and g.apuracao_rendimento = 'M'
             and cc.data_saldo >= zemor_trunc_dia(:data_movimento)
             and zemor_trunc_dia(cc.data_saldo) <= zemor_trunc_dia(:data_movimento_final)
             and oc.codigo_empresa = cc.codigo_empresa
             and oc.dia = zemor_trunc_dia(cc.data_saldo)
         ) cso
   where cso.repeticao = 1
   group by cso.id_tabela_pcp, cso.operacao, cso.id_familia, cso.sequencial_produto
  union all
  /* product weighings outside the orders, not leftover */
  select w.id_tabela_pcp, w.operacao, w.id_familia, 'FORA', w.sequencial_produto, sum(w.pecas), sum(w.peso)
    from (select oc.id_tabela_pcp, oc.operacao, oc.id_familia, pp.sequencial_produto,
                 pp.quantidade_pecas as pecas, pp.peso,
                 row_number() over (partition by pp.id_pesagem_produto order by oc.id_tabela_pcp) as ordem
            from zemor_pcp.pesagem_produto pp
            join zemor_ven.produto pr on pr.sequencial_produto = pp.sequencial_produto
            join zemor_pcp.parametro_lote l on l.id_parametro_lote = pp.id_parametro_lote
            join zemor_pcp.grupo g on g.id_grupo = pr.id_grupo
            cross join ordens_do_dia oc
           where oc.id_familia = g.id_familia
             and l.rendimento = 1 and l.sobra_producao = 0
             and pp.data_movimento >= zemor_trunc_dia(:data_movimento)
             and zemor_trunc_dia(pp.data_movimento) <= zemor_trunc_dia(:data_movimento_final)
             and l.numero_lote = case when cast(:parametro_lote as integer) = 0 then l.numero_lote else cast(:parametro_lote as integer) end
             and oc.codigo_empresa = pp.codigo_empresa
             and oc.dia = zemor_trunc_dia(pp.data_movimento)
             and (pp.id_linha_producao is null or oc.id_linha_producao = pp.id_linha_producao)
         ) w
   where w.ordem = 1
   group by w.id_tabela_pcp, w.operacao, w.id_familia, w.sequencial_produto
),
