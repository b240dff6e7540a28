/* Each family's name, for the weighed movements of movimentos_analise.sql. */
select f.id_familia as ID_FAMILIA, f.descricao as NOME_FAMILIA
  from zemor_pcp.familia f
