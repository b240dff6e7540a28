/* The price per kg of each product in force on a day for one company: the
   price of its latest valid-from day on or before that day, days compared
   whole. A host with a price list of its own points this statement at it:
   the run reads only these three columns. */
select pr.codigo_produto as CODIGO_PRODUTO,
       p.preco_kg as PRECO_KG,
       p.data_vigencia as DATA_VIGENCIA
  from zemor_ven.preco_produto p
  join zemor_ven.produto pr on pr.sequencial_produto = p.sequencial_produto
 where p.codigo_empresa = cast(:codigo_empresa as integer)
   and zemor_trunc_dia(p.data_vigencia) <= zemor_trunc_dia(:data_referencia)
   and not exists (select 1
                     from zemor_ven.preco_produto p2
                    where p2.codigo_empresa = p.codigo_empresa
                      and p2.sequencial_produto = p.sequencial_produto
                      and zemor_trunc_dia(p2.data_vigencia) > zemor_trunc_dia(p.data_vigencia)
                      and zemor_trunc_dia(p2.data_vigencia) <= zemor_trunc_dia(:data_referencia))
