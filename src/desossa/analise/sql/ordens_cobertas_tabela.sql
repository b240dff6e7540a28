/* The covered production orders of a run, written once for the balance and
   the checks (ordens_cobertas_grava.sql), each order by its key. */
create temporary table zemor_ordens_cobertas (
  id_tabela_pcp     integer primary key,
  operacao          varchar(1),
  id_familia        integer,
  data_programacao  timestamp,
  codigo_empresa    integer,
  id_linha_producao integer,
  dia               timestamp
)
