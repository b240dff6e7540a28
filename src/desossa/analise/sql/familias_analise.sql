/* Each family's code and name, for the weighed movements of
   movimentos_analise.sql. */
select f.id_familia as ID_FAMILIA, coalesce(f.codigo_familia, 999) as CODIGO_FAMILIA,
       coalesce(f.descricao, '(SEM FAMILIA)') as NOME_FAMILIA
  from zemor_pcp.familia f
