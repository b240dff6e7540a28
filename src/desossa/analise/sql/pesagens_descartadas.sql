/* Weighings of the covered orders of the period left out of the raw
   material because the returns of the lot they read are at least their weight. */
with
/* @inclui ordens_cobertas.sql */
retornos as (
  select rt.id_lote_entrada_lido, sum(rt.peso_retorno) as peso_retorno
    from zemor_pec.entrada_desossa_retorno rt
   group by rt.id_lote_entrada_lido
),
/* driven from the few lots with returns (the weighings' lot index), not
   from every weighing of the covered orders */
descartadas as materialized (
  select o.id_tabela_pcp, p.id_lote_entrada, p.peso
    from retornos r
    join zemor_pec.pesagem_desossa p on p.id_lote_entrada = r.id_lote_entrada_lido
    join zemor_pcp.ordem_producao o on o.id_ordem_producao = p.id_ordem_producao
   where p.peso <= r.peso_retorno
)
select oc.operacao as OPERACAO, f.codigo_familia as CODIGO_FAMILIA, oc.id_tabela_pcp as ID_TABELA_PCP,
       d.id_lote_entrada as ID_LOTE_ENTRADA, d.peso as PESO
  from descartadas d
  join ordens_cobertas oc on oc.id_tabela_pcp = d.id_tabela_pcp
  join zemor_pcp.familia f on f.id_familia = oc.id_familia
 where oc.data_programacao between zemor_trunc_dia(:data_movimento) and zemor_trunc_dia(:data_movimento_final)
 order by oc.operacao, f.codigo_familia, oc.id_tabela_pcp, d.id_lote_entrada
