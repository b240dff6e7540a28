/* Lots made by a production order of one family and weighed into a covered
   order of another family. */
with
/* @inclui ordens_cobertas.sql */
/* driven from the few weighings that read a lot (their index), not from
   every weighing of the covered orders */
lidas as materialized (
  select distinct o.id_tabela_pcp, p.id_lote_entrada
    from zemor_pec.pesagem_desossa p
    join zemor_pcp.ordem_producao o on o.id_ordem_producao = p.id_ordem_producao
   where p.id_lote_entrada is not null
)
select distinct oc.operacao as OPERACAO, f.codigo_familia as CODIGO_FAMILIA, oc.id_tabela_pcp as ID_TABELA_PCP,
       le.id_lote_entrada as ID_LOTE_ENTRADA, fo.codigo_familia as FAMILIA_ORIGEM
  from lidas li
  join ordens_cobertas oc on oc.id_tabela_pcp = li.id_tabela_pcp
  join zemor_pcp.familia f on f.id_familia = oc.id_familia
  join zemor_pcp.lote_entrada le on le.id_lote_entrada = li.id_lote_entrada
  join zemor_pcp.tabela_pcp origem on origem.id_tabela_pcp = le.id_tabela_pcp
  join zemor_pcp.familia fo on fo.id_familia = origem.id_familia
 where origem.id_familia <> oc.id_familia
   and oc.data_programacao between zemor_trunc_dia(:data_movimento) and zemor_trunc_dia(:data_movimento_final)
 order by oc.operacao, f.codigo_familia, oc.id_tabela_pcp, le.id_lote_entrada
