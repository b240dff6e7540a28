/* The products the standard ('R') and complementary ('D') groups of each
   family name: the report prints them under the family, at a weight it works
   out from the raw material, whether or not anything was weighed in them. */
select f.codigo_familia as CODIGO_FAMILIA, pr.codigo_produto as CODIGO_PRODUTO,
       pr.descricao as DESCRICAO_PRODUTO
  from zemor_pcp.grupo g
  join zemor_pcp.familia f on f.id_familia = g.id_familia
  join zemor_ven.produto pr on pr.sequencial_produto = g.sequencial_produto
 where g.apuracao_rendimento in ('R', 'D')
 order by f.codigo_familia, pr.codigo_produto
