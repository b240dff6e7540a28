/* Included by produtos_saida.sql: both outputs total and compare their rows
   the same way. */
/* Level 6: totals per group, parent group and type. Every sum of weights,
   here and in the levels before, is rounded to their 3 decimals: its exact
   value, which SQLite's binary sum drifts from over thousands of rows. */
totais_grupo as (
  select r.*,
         (select max(gp.descricao) from zemor_pcp.grupo gp where gp.codigo_grupo = r.GRUPO_PAI) as DESCRICAO_GRUPO_PAI,
         dense_rank() over (partition by r.GRUPO_PAI order by r.CODIGO_GRUPO)
           + dense_rank() over (partition by r.GRUPO_PAI order by r.CODIGO_GRUPO desc) - 1 as QTDE_GRUPOS,
         zemor_arredonda(sum(r.PESO) over (partition by r.CODIGO_GRUPO), 3) as PESO_TOTAL_GRUPO,
         zemor_arredonda(sum(r.PESO) over (partition by r.GRUPO_PAI), 3) as PESO_TOTAL_GRUPO_PAI,
         zemor_arredonda(sum(r.PESO) over (partition by r.TIPO), 3) as PESO_TOTAL_TIPO,
         case when r.TIPO = 'PRODUTO' then r.RENDIMENTO_CORTE else r.RENDIMENTO_TOTAL end as RENDIMENTO
    from rendimentos r
),
/* Level 7: weighted standard yield and averages. */
medias as (
  select t.*,
         case when t.TIPO = 'PRODUTO' then 'PRODUTO' else '' end as TIPO_LABEL,
         case when t.APURACAO_RENDIMENTO in ('R', 'D') then 0
              else t.RENDIMENTO_PADRAO_PRODUTO
                   * case when cast(:METODO_RENDIMENTO_PONDERADO as integer) = 0
                          then case when t.PESO_TOTAL_GRUPO = 0 then 1 else t.PESO * 1.0 / t.PESO_TOTAL_GRUPO end
                          else case when t.PESO_TOTAL_GRUPO_PAI = 0 then 1 else t.PESO * 1.0 / t.PESO_TOTAL_GRUPO_PAI end
                     end
         end as RENDIMENTO_PONDERADO_PRODUTO,
         case when t.PESO_TOTAL_GRUPO = 0 then 0
              else zemor_arredonda(t.PESO_TOTAL_GRUPO * 1.0
                              / case when sum(t.PECAS) over (partition by t.CODIGO_GRUPO) = 0 then 1
                                     else sum(t.PECAS) over (partition by t.CODIGO_GRUPO) end, 3)
         end as PESO_MEDIO_PC_GRUPO,
         case when t.PESO_TOTAL_GRUPO_PAI = 0 then 0
              else zemor_arredonda(t.PESO_TOTAL_GRUPO_PAI * 1.0
                              / case when sum(t.PECAS) over (partition by t.GRUPO_PAI) = 0 then 1
                                     else sum(t.PECAS) over (partition by t.GRUPO_PAI) end, 3)
         end as PESO_MEDIO_PC_GRUPO_PAI,
         case when t.PESO_TOTAL_TIPO = 0 then 0
              else zemor_arredonda(t.PESO_TOTAL_TIPO * 1.0
                              / case when sum(t.PECAS) over (partition by t.TIPO) = 0 then 1
                                     else sum(t.PECAS) over (partition by t.TIPO) end, 3)
         end as PESO_MEDIO_PC_TIPO,
         t.PESO_TOTAL_PRODUCAO * 1.0
           / case when t.QUANTIDADE_TOTAL_ENT = 0 then 1 else t.QUANTIDADE_TOTAL_ENT end as PESO_MEDIO_PC_GERAL,
         case when t.PESO_TOTAL_GRUPO = 0 then 0
              else zemor_arredonda(t.PESO_TOTAL_GRUPO * 1.0
                              / case when coalesce(t.QUANTIDADE_ENT_GP, t.QUANTIDADE_TOTAL_ENT) = 0 then 1
                                     else coalesce(t.QUANTIDADE_ENT_GP, t.QUANTIDADE_TOTAL_ENT) end, 3)
         end as PESO_MEDIO_PC_ENT_GRUPO,
         case when t.PESO_TOTAL_GRUPO_PAI = 0 then 0
              else zemor_arredonda(t.PESO_TOTAL_GRUPO_PAI * 1.0
                              / case when coalesce(t.QUANTIDADE_ENT_GP_PAI, t.QUANTIDADE_TOTAL_ENT) = 0 then 1
                                     else coalesce(t.QUANTIDADE_ENT_GP_PAI, t.QUANTIDADE_TOTAL_ENT) end, 3)
         end as PESO_MEDIO_PC_ENT_GRUPO_PAI,
         /* a product made for several sales orders has a row for each (the
            contract output): its sales order breaks the tie, or each engine
            numbers them in the order it happens to meet them */
         row_number() over (partition by t.CODIGO_FAMILIA, t.GRUPO_PAI
                            order by t.CODIGO_GRUPO, t.CODIGO_PRODUTO, t.SEQUENCIAL_PRODUTO, t.ORDENA_GRUPO,
                                     t.NUMERO_REFERENCIA_FRIGORIFICO, t.CLIENTE) as REPETICAO_GRUPO_PAI,
         t.PESO_TOTAL_PRODUCAO * 1.0
           / case when sum(t.PECAS) over () = 0 then 1 else sum(t.PECAS) over () end as PESO_MEDIO_PC_ENT_GERAL,
         case when sum(t.CAIXAS) over (partition by t.CODIGO_GRUPO) = 0 then 0
              else zemor_arredonda(t.PESO_TOTAL_GRUPO * 1.0 / sum(t.CAIXAS) over (partition by t.CODIGO_GRUPO), 3)
         end as PESO_MEDIO_CX_GRUPO,
         case when sum(t.CAIXAS) over (partition by t.GRUPO_PAI) = 0 then 0
              else zemor_arredonda(t.PESO_TOTAL_GRUPO_PAI * 1.0 / sum(t.CAIXAS) over (partition by t.GRUPO_PAI), 3)
         end as PESO_MEDIO_CX_GRUPO_PAI,
         case when sum(t.CAIXAS) over (partition by t.TIPO) = 0 then 0
              else zemor_arredonda(t.PESO_TOTAL_TIPO * 1.0 / sum(t.CAIXAS) over (partition by t.TIPO), 3)
         end as PESO_MEDIO_CX_TIPO,
         case when sum(t.CAIXAS) over () = 0 then 0
              else zemor_arredonda(t.PESO_TOTAL_PRODUCAO * 1.0 / sum(t.CAIXAS) over (), 3)
         end as PESO_MEDIO_CX_GERAL,
         zemor_arredonda(sum(t.RENDIMENTO) over (partition by t.ID_GRUPO), 3) as RENDIMENTO_GRUPO,
         zemor_arredonda(sum(t.RENDIMENTO) over (partition by t.GRUPO_PAI), 3) as RENDIMENTO_GRUPO_PAI,
         zemor_arredonda(sum(t.RENDIMENTO_TOTAL) over (partition by t.TIPO), 3) as RENDIMENTO_TIPO_TOTAL
    from totais_grupo t
),
/* Level 8: variation against the weighted standard. Standard and
   complementary groups show zeros; the partition sums take every row. A sum
   of values rounded to 3 decimals is rounded to 3 again: that is its exact
   value, which SQLite's binary sum only approaches. */
variacoes as (
  select md.*,
         case when md.APURACAO_RENDIMENTO in ('R', 'D') then 0
              else zemor_arredonda(sum(md.RENDIMENTO_PONDERADO_PRODUTO) over (partition by md.ID_GRUPO), 3)
         end as RENDIMENTO_PONDERADO_GRUPO,
         case when md.APURACAO_RENDIMENTO in ('R', 'D') then 0
              else zemor_arredonda(sum(md.RENDIMENTO_PONDERADO_PRODUTO) over (partition by md.GRUPO_PAI), 3)
         end as RENDIMENTO_PONDERADO_GRUPO_PAI,
         case when md.APURACAO_RENDIMENTO in ('R', 'D') then 0
              else zemor_arredonda(sum(md.RENDIMENTO_PONDERADO_PRODUTO) over (partition by md.TIPO), 3)
         end as RENDIMENTO_PONDERADO_TIPO,
         case when md.APURACAO_RENDIMENTO in ('R', 'D') then 0
              when coalesce(md.RENDIMENTO_PONDERADO_PRODUTO, 0) = 0 then null
              else zemor_arredonda(md.RENDIMENTO - md.RENDIMENTO_PONDERADO_PRODUTO, 3)
         end as VARIACAO_PRODUTO_PERCENTUAL,
         case when md.APURACAO_RENDIMENTO in ('R', 'D') then 0
              else zemor_arredonda(sum(zemor_arredonda(md.RENDIMENTO - md.RENDIMENTO_PONDERADO_PRODUTO, 3))
                                     over (partition by md.CODIGO_GRUPO), 3)
         end as VARIACAO_GRUPO_PERCENTUAL,
         case when md.APURACAO_RENDIMENTO in ('R', 'D') then 0
              else zemor_arredonda(sum(zemor_arredonda(md.RENDIMENTO - md.RENDIMENTO_PONDERADO_PRODUTO, 3))
                                     over (partition by md.GRUPO_PAI), 3)
         end as VARIACAO_GRUPO_PAI_PERCENTUAL,
         case when md.APURACAO_RENDIMENTO in ('R', 'D') then 0
              else zemor_arredonda(sum(zemor_arredonda(md.RENDIMENTO - md.RENDIMENTO_PONDERADO_PRODUTO, 3))
                                     over (partition by md.TIPO), 3)
         end as VARIACAO_TIPO_PERCENTUAL,
         zemor_arredonda(sum(case when md.REPETICAO_GRUPO_PAI = 1 then md.PESO_MEDIO_PC_ENT_GRUPO_PAI else 0 end)
                           over (partition by md.TIPO), 3) as PESO_MEDIO_PC_ENT_TIPO,
         zemor_arredonda(100 - md.RENDIMENTO_TIPO_TOTAL, 3) as QUEBRA_TIPO_TOTAL
    from medias md
)
