/* Average box weight of each product per covered production order of the
   period, from the run's lots (production, not leftover). */
with
/* @inclui ordens_cobertas.sql */
caixas as (
  select oc.operacao, oc.id_familia, k.id_tabela_pcp, k.sequencial_produto, sum(k.caixas) as caixas, sum(k.peso) as peso
    from zemor_lotes_execucao k
    /* the run table drives: scanned once, the covered orders looked up */
    cross join ordens_cobertas oc
    join zemor_pcp.parametro_lote l on l.id_parametro_lote = k.id_parametro_lote
   where oc.id_tabela_pcp = k.id_tabela_pcp
     and l.origem = 'P' and l.rendimento = 1 and l.sobra_producao = 0
     and oc.data_programacao between zemor_trunc_dia(:data_movimento) and zemor_trunc_dia(:data_movimento_final)
   group by oc.operacao, oc.id_familia, k.id_tabela_pcp, k.sequencial_produto
)
select c.operacao as OPERACAO, f.codigo_familia as CODIGO_FAMILIA, c.id_tabela_pcp as ID_TABELA_PCP,
       pr.codigo_produto as CODIGO_PRODUTO, pr.descricao as DESCRICAO_PRODUTO,
       c.caixas as CAIXAS, zemor_arredonda(c.peso, 3) as PESO
  from caixas c
  join zemor_pcp.familia f on f.id_familia = c.id_familia
  join zemor_ven.produto pr on pr.sequencial_produto = c.sequencial_produto
 order by pr.codigo_produto, c.id_tabela_pcp
