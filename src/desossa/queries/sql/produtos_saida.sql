/* Included by q_sub_relatorio.sql and q_sub_relatorio_contrato.sql after
   fontes_saida.sql: both outputs sum, take the input, and total and compare
   their rows the same way, per product and sales order (the products output
   has none). Ends with the level "variacoes" and no comma. */
/* Level 2: one row per product and sales order; leftovers of the period add
   to the net figures, leftovers of earlier days subtract, condemnation stays
   apart. */
produtos as (
  select tipo, ordena_grupo, grupo_pai, apuracao_rendimento, id_familia, codigo_familia, nome_familia,
         id_grupo, codigo_grupo, grupo, sequencial_produto, codigo_produto, descricao_produto,
         rendimento_padrao_produto, rendimento_padrao_grupo, numero_referencia_frigorifico, cliente,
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
            rendimento_padrao_produto, rendimento_padrao_grupo, numero_referencia_frigorifico, cliente
),
/* @inclui entradas_materia_prima.sql */
/* Level 4: products with the input of their group; every sales order of a
   group receives the same input. */
com_entradas as (
  select pd.tipo, pd.ordena_grupo, pd.grupo_pai, pd.apuracao_rendimento, pd.id_familia, pd.codigo_familia,
         pd.nome_familia, pd.id_grupo, pd.codigo_grupo, pd.grupo, pd.sequencial_produto, pd.codigo_produto,
         pd.descricao_produto, pd.rendimento_padrao_produto, pd.rendimento_padrao_grupo,
         pd.numero_referencia_frigorifico, pd.cliente,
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
            pd.numero_referencia_frigorifico, pd.cliente,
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
         ce.numero_referencia_frigorifico as NUMERO_REFERENCIA_FRIGORIFICO, ce.cliente as CLIENTE,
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
