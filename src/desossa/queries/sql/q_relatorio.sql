/* Q_Relatorio: the raw material that entered deboning, one row per product
   within process type, origin, family, slaughter line, group and carcass
   classification. Every filter is a bound parameter; 0 means "all". */

/* Outer level: the shares as they print. Each group's share of its family
   and each row's share are counted in thousandths of a point, and the last
   thousandths go to the largest remainders, so that the rows add up to their
   group's figure and the groups to 100 %. */
select s.TIPO, s.ID_LINHA_ABATE, s.DESCRICAO_LINHA_ABATE, s.GRUPO, s.CODIGO_FAMILIA, s.NOME_FAMILIA,
       s.CODIGO_PRODUTO, s.DESCRICAO_PRODUTO, s.QUANTIDADE, s.PESO, s.PESO_MEDIO, s.PESO_MEDIO_GERAL,
       (s.PISO_LINHA + case when s.ORDEM_RESTO_LINHA <= s.MILESIMOS_GRUPO - s.SOMA_PISOS_LINHAS then 1 else 0 end)
         / 1000.0 as RENDIMENTO,
       s.PROCEDENCIA, s.CLASSIFICACAO, s.TIPO_PROCESSO, s.OPERACAO, s.CAIXAS, s.PESO_TOTAL,
       s.P_DATA_MOVIMENTO, s.P_DATA_MOVIMENTO_FINAL, s.PESO_MEDIO_GRUPO,
       s.MILESIMOS_GRUPO / 1000.0 as RENDIMENTO_GRUPO,
       s.P_EMPRESA, s.NOME_USUARIO, s.P_TABELA_MAE
  from (
        /* The group's thousandths, and the rows' remainders ranked within it. */
        select g.*,
               case when g.PESO_TOTAL = 0 then 0
                    else g.PISO_GRUPO + case when g.ORDEM_RESTO_GRUPO <= 100000 - g.SOMA_PISOS_GRUPOS then 1 else 0 end
               end as MILESIMOS_GRUPO,
               sum(g.PISO_LINHA) over (partition by g.TIPO_PROCESSO, g.CODIGO_FAMILIA, g.TIPO, g.ID_LINHA_ABATE, g.GRUPO)
                 as SOMA_PISOS_LINHAS,
               row_number() over (partition by g.TIPO_PROCESSO, g.CODIGO_FAMILIA, g.TIPO, g.ID_LINHA_ABATE, g.GRUPO
                                  order by g.EXATO_LINHA - g.PISO_LINHA desc, g.PROCEDENCIA, g.CLASSIFICACAO,
                                           g.DESCRICAO_PRODUTO, g.CODIGO_PRODUTO) as ORDEM_RESTO_LINHA
          from (
                /* The groups' remainders ranked within the family; the groups' floors added up once each. */
                select e.*,
                       sum(case when e.LINHA_DO_GRUPO = 1 then e.PISO_GRUPO else 0 end)
                         over (partition by e.TIPO_PROCESSO, e.CODIGO_FAMILIA) as SOMA_PISOS_GRUPOS,
                       dense_rank() over (partition by e.TIPO_PROCESSO, e.CODIGO_FAMILIA
                                          order by e.EXATO_GRUPO - e.PISO_GRUPO desc, e.TIPO, e.ID_LINHA_ABATE, e.GRUPO)
                         as ORDEM_RESTO_GRUPO
                  from (
                        /* Whole thousandths below the exact shares. */
                        select x.*,
                               case when x.EXATO_GRUPO <= 0 then 0 else zemor_arredonda(x.EXATO_GRUPO - 0.5, 0) end
                                 as PISO_GRUPO,
                               case when x.EXATO_LINHA <= 0 then 0 else zemor_arredonda(x.EXATO_LINHA - 0.5, 0) end
                                 as PISO_LINHA,
                               row_number() over (partition by x.TIPO_PROCESSO, x.CODIGO_FAMILIA, x.TIPO,
                                                               x.ID_LINHA_ABATE, x.GRUPO
                                                  order by x.CODIGO_PRODUTO) as LINHA_DO_GRUPO
                          from (
/* Exact-share level: totals of the group (within its slaughter line when the
   report breaks by it), header values, and the exact shares in thousandths of
   a point. */
select m.TIPO,
       m.ID_LINHA_ABATE,
       m.DESCRICAO_LINHA_ABATE,
       m.GRUPO,
       m.CODIGO_FAMILIA,
       m.NOME_FAMILIA,
       m.CODIGO_PRODUTO,
       m.DESCRICAO_PRODUTO,
       m.QUANTIDADE,
       m.PESO,
       m.PESO_MEDIO,
       m.PESO_MEDIO_GERAL,
       m.PROCEDENCIA,
       m.CLASSIFICACAO,
       m.TIPO_PROCESSO,
       m.OPERACAO,
       m.CAIXAS,
       zemor_arredonda(sum(m.PESO) over (partition by m.TIPO_PROCESSO, m.CODIGO_FAMILIA), 3) as PESO_TOTAL,
       zemor_trunc_dia(:data_movimento) as P_DATA_MOVIMENTO,
       zemor_trunc_dia(:data_movimento_final) as P_DATA_MOVIMENTO_FINAL,
       sum(m.PESO) over (partition by m.TIPO_PROCESSO, m.CODIGO_FAMILIA, m.TIPO, m.ID_LINHA_ABATE, m.GRUPO) * 1.0
         / case when sum(m.QUANTIDADE) over (partition by m.TIPO_PROCESSO, m.CODIGO_FAMILIA, m.TIPO, m.ID_LINHA_ABATE, m.GRUPO) = 0 then 1
                else sum(m.QUANTIDADE) over (partition by m.TIPO_PROCESSO, m.CODIGO_FAMILIA, m.TIPO, m.ID_LINHA_ABATE, m.GRUPO) end
         as PESO_MEDIO_GRUPO,
       case when sum(m.PESO) over (partition by m.TIPO_PROCESSO, m.CODIGO_FAMILIA) = 0 then 0
            else sum(m.PESO) over (partition by m.TIPO_PROCESSO, m.CODIGO_FAMILIA, m.TIPO, m.ID_LINHA_ABATE, m.GRUPO)
                   * 100000.0 / sum(m.PESO) over (partition by m.TIPO_PROCESSO, m.CODIGO_FAMILIA)
       end as EXATO_GRUPO,
       case when sum(m.PESO) over (partition by m.TIPO_PROCESSO, m.CODIGO_FAMILIA) = 0 then 0
            else m.PESO * 100000.0 / sum(m.PESO) over (partition by m.TIPO_PROCESSO, m.CODIGO_FAMILIA)
       end as EXATO_LINHA,
       case when cast(:codigo_empresa as integer) = 0 then '< Todas >'
            else (select zemor_texto_numero(e.codigo_empresa) || ' -  ' || e.razao_social
                    from zemor_fis.empresa e
                   where e.codigo_empresa = cast(:codigo_empresa as integer))
       end as P_EMPRESA,
       zemor_usuario() as NOME_USUARIO,
       case when cast(:id_tabela_pcp_mae as integer) = 0 then '<Todas>'
            else (select zemor_texto_numero(tm.id_tabela_pcp_mae) || ' - ' || tm.descricao
                    from zemor_pcp.tabela_pcp_mae tm
                   where tm.id_tabela_pcp_mae = cast(:id_tabela_pcp_mae as integer))
       end as P_TABELA_MAE
  from (
        /* Middle level: product totals of the weighings with a positive net
           weight, with the shares of the process type and family. */
        select b.CODIGO_FAMILIA,
               b.ID_LINHA_ABATE,
               b.DESCRICAO_LINHA_ABATE,
               b.NOME_FAMILIA,
               b.TIPO,
               b.GRUPO,
               b.CODIGO_PRODUTO,
               b.DESCRICAO_PRODUTO,
               b.PROCEDENCIA,
               b.CLASSIFICACAO,
               b.TIPO_PROCESSO,
               b.OPERACAO,
               sum(b.QUANTIDADE) as QUANTIDADE,
               sum(b.PESO) as PESO,
               sum(b.CAIXAS) as CAIXAS,
               sum(b.PESO) * 1.0 / case when sum(b.QUANTIDADE) = 0 then 1 else sum(b.QUANTIDADE) end as PESO_MEDIO,
               sum(sum(b.PESO)) over (partition by b.TIPO_PROCESSO, b.CODIGO_FAMILIA) * 1.0
                 / case when sum(sum(b.QUANTIDADE)) over (partition by b.TIPO_PROCESSO, b.CODIGO_FAMILIA) = 0 then 1
                        else sum(sum(b.QUANTIDADE)) over (partition by b.TIPO_PROCESSO, b.CODIGO_FAMILIA) end
                 as PESO_MEDIO_GERAL
          from (
                /* Described level: one row per key of the summed weighings.
                   Descriptions are joined here, on a few rows, rather than on
                   every weighing. */
                select f.codigo_familia as CODIGO_FAMILIA,
                       case when cast(:quebraLinhaProducao as integer) = 1 then k.id_linha_abate end as ID_LINHA_ABATE,
                       case when cast(:quebraLinhaProducao as integer) = 1
                            then coalesce(la.descricao, 'Não Identificada') end as DESCRICAO_LINHA_ABATE,
                       '[ ' || f.descricao || ' ]' as NOME_FAMILIA,
                       'MATÉRIA-PRIMA' as TIPO,
                       coalesce(zemor_texto_numero(grp.codigo_grupo), '') || '-' || coalesce(grp.descricao, '') as GRUPO,
                       mp.codigo_produto as CODIGO_PRODUTO,
                       mp.descricao as DESCRICAO_PRODUTO,
                       pr.descricao as PROCEDENCIA,
                       q.descricao as CLASSIFICACAO,
                       case k.operacao when 'P' then 'Produção'
                                       when 'R' then 'Reprocesso'
                                       else 'Reclassificacao' end as TIPO_PROCESSO,
                       k.operacao as OPERACAO,
                       k.peso as PESO,
                       k.quantidade as QUANTIDADE,
                       k.quantidade as CAIXAS
                  from (
                        /* Innermost level: the run's weighings (read once per
                           run, see pesagens_execucao.sql) of the chosen
                           production orders, summed per key. */
                        select op.id_familia,
                               k.id_linha_abate,
                               mp.id_grupo,
                               k.sequencial_produto,
                               k.id_procedencia,
                               k.id_qualidade_carcaca,
                               op.operacao,
                               sum(k.quantidade) as quantidade,
                               zemor_arredonda(sum(k.peso_liquido), 3) as peso
                          from zemor_pesagens_execucao k
                          join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = k.id_tabela_pcp
                          join zemor_pcp.familia f on f.id_familia = op.id_familia
                          join zemor_pcp.linha_producao lp on lp.id_linha_producao = op.id_linha_producao
                          join zemor_pcp.parametro_lote l on l.id_parametro_lote = k.id_parametro_lote
                          join zemor_ven.produto mp on mp.sequencial_produto = k.sequencial_produto
/* @inclui filtros_materia_prima.sql */
                         group by op.id_familia, k.id_linha_abate, mp.id_grupo, k.sequencial_produto, k.id_procedencia,
                                  k.id_qualidade_carcaca, op.operacao
                       ) k
                  join zemor_pcp.familia f on f.id_familia = k.id_familia
                  join zemor_ven.produto mp on mp.sequencial_produto = k.sequencial_produto
                  join zemor_pcp.procedencia pr on pr.id_procedencia = k.id_procedencia
                  left join zemor_pcp.grupo grp on grp.id_grupo = k.id_grupo
                  left join zemor_pec.qualidade_carcaca q on q.id_qualidade_carcaca = k.id_qualidade_carcaca
                  left join zemor_pec.linha_abate la on la.id_linha_abate = k.id_linha_abate
               ) b
         group by b.CODIGO_FAMILIA, b.ID_LINHA_ABATE, b.DESCRICAO_LINHA_ABATE, b.NOME_FAMILIA, b.TIPO, b.GRUPO,
                  b.CODIGO_PRODUTO, b.DESCRICAO_PRODUTO, b.PROCEDENCIA, b.CLASSIFICACAO, b.TIPO_PROCESSO, b.OPERACAO
       ) m
 ) x
                       ) e
               ) g
       ) s
 /* A family prints once per operation: its origins are rows of its groups,
    not blocks of their own. */
 order by s.TIPO_PROCESSO, s.CODIGO_FAMILIA, s.TIPO,
          case when cast(:quebraLinhaProducao as integer) = 1 then s.DESCRICAO_LINHA_ABATE end nulls last,
          s.GRUPO, s.PROCEDENCIA, s.CLASSIFICACAO nulls last, s.DESCRICAO_PRODUTO
