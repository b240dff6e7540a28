/* Average box weight of each product per covered production order of the
   period, from the run's lots (production, not leftover). */
with
/* @inclui ordens_cobertas.sql */
/* summed per order and product first: each order is then looked up once,
   not once per lot row */
caixas as (
  select k.id_tabela_pcp, k.sequencial_produto, sum(k.caixas) as caixas, sum(k.peso) as peso
    from zemor_lotes_execucao k
   where k.id_parametro_lote in (select l.id_parametro_lote
                                   from zemor_pcp.parametro_lote l
                                  where l.origem = 'P' and l.rendimento = 1 and l.sobra_producao = 0)
   group by k.id_tabela_pcp, k.sequencial_produto
)
select oc.operacao as OPERACAO, f.codigo_familia as CODIGO_FAMILIA, c.id_tabela_pcp as ID_TABELA_PCP,
       pr.codigo_produto as CODIGO_PRODUTO, pr.descricao as DESCRICAO_PRODUTO,
       c.caixas as CAIXAS, zemor_arredonda(c.peso, 3) as PESO
  from caixas c
  join ordens_cobertas oc on oc.id_tabela_pcp = c.id_tabela_pcp
  join zemor_pcp.familia f on f.id_familia = oc.id_familia
  join zemor_ven.produto pr on pr.sequencial_produto = c.sequencial_produto
 where oc.data_programacao between zemor_trunc_dia(:data_movimento) and zemor_trunc_dia(:data_movimento_final)
 order by pr.codigo_produto, c.id_tabela_pcp
