/* Lots made by a production order of one family and weighed into a covered
   order of another family. */
with
/* @inclui ordens_cobertas.sql */
/* the production orders of the covered orders of the period, few: each
   weighing that read a lot (their index) is matched against them, not each
   order's weighings walked ("cross join": SQLite keeps the written order) */
producao_coberta as materialized (
  select o.id_ordem_producao, oc.id_tabela_pcp, oc.operacao, oc.id_familia
    from ordens_cobertas oc
    cross join zemor_pcp.ordem_producao o
   where o.id_tabela_pcp = oc.id_tabela_pcp
     and oc.data_programacao between zemor_trunc_dia(:data_movimento) and zemor_trunc_dia(:data_movimento_final)
),
/* in the lots' order: the lots are then looked up in a table of millions
   one after the next in its key, not all over it */
lidas as materialized (
  select pc.operacao, pc.id_familia, pc.id_tabela_pcp, p.id_lote_entrada
    from zemor_pec.pesagem_desossa p
    cross join producao_coberta pc
   where pc.id_ordem_producao = p.id_ordem_producao
     and p.id_lote_entrada is not null
   group by p.id_lote_entrada, pc.operacao, pc.id_familia, pc.id_tabela_pcp
   order by p.id_lote_entrada, pc.operacao, pc.id_familia, pc.id_tabela_pcp
)
select li.operacao as OPERACAO, f.codigo_familia as CODIGO_FAMILIA, li.id_tabela_pcp as ID_TABELA_PCP,
       le.id_lote_entrada as ID_LOTE_ENTRADA, fo.codigo_familia as FAMILIA_ORIGEM
  from lidas li
  join zemor_pcp.lote_entrada le on le.id_lote_entrada = li.id_lote_entrada
  join zemor_pcp.tabela_pcp origem on origem.id_tabela_pcp = le.id_tabela_pcp
  join zemor_pcp.familia f on f.id_familia = li.id_familia
  join zemor_pcp.familia fo on fo.id_familia = origem.id_familia
 where origem.id_familia <> li.id_familia
 order by li.operacao, f.codigo_familia, li.id_tabela_pcp, le.id_lote_entrada
