/* Each product with its group, parent group and standards, for the weighed
   movements of movimentos_analise.sql: both standards of the product, as
   reprocessing operations weigh against the reprocessing one. */
with
pais as (
  select gp.codigo_grupo, min(gp.descricao) as descricao
    from zemor_pcp.grupo gp
   group by gp.codigo_grupo
)
select pr.sequencial_produto as SEQUENCIAL_PRODUTO, pr.codigo_produto as CODIGO_PRODUTO,
       pr.descricao as DESCRICAO_PRODUTO,
       g.id_grupo as ID_GRUPO, g.codigo_grupo as CODIGO_GRUPO, trunc(g.codigo_grupo) as GRUPO_PAI,
       pai.descricao as DESCRICAO_GRUPO_PAI,
       g.descricao as GRUPO, case when g.tipo_grupo = 'P' then 'PRODUTO' else 'SUB-PRODUTO' end as TIPO,
       coalesce(pr.rendimento_padrao, 0) as PADRAO_PRODUTO,
       coalesce(pr.rendimento_reprocesso, 0) as PADRAO_REPROCESSO,
       coalesce(g.rendimento_padrao, 0) as PADRAO_GRUPO
  from zemor_ven.produto pr
  left join zemor_pcp.grupo g on g.id_grupo = pr.id_grupo
  left join pais pai on pai.codigo_grupo = trunc(g.codigo_grupo)
