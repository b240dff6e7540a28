-- The floor of a report run, for the database's own client: the orders of
-- the period chosen once, then the two bare scan-aggregate statements over
-- them (weighings summed by family, operation and product; produced lots
-- summed the same way). No report over these orders can read or add less.
-- processo_inteiro.sh replaces :empresa, :inicio and :fim (text, e.g.
-- '2026-11-01 00:00:00') before handing it to the client.
create temp table piso_ordens as
select t.id_tabela_pcp
  from zemor_pcp.tabela_pcp t
  join zemor_pcp.linha_producao l on l.id_linha_producao = t.id_linha_producao
 where t.origem = 'P'
   and l.codigo_empresa = :empresa
   and t.data_programacao between :inicio and :fim;

select f.codigo_familia, op.operacao, p.sequencial_produto, count(*), sum(p.peso)
  from zemor_pec.pesagem_desossa p
  join zemor_pcp.ordem_producao o on o.id_ordem_producao = p.id_ordem_producao
  join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = o.id_tabela_pcp
  join zemor_pcp.familia f on f.id_familia = op.id_familia
 where op.id_tabela_pcp in (select i.id_tabela_pcp from piso_ordens i)
 group by f.codigo_familia, op.operacao, p.sequencial_produto;

select f.codigo_familia, op.operacao, le.sequencial_produto, count(*), sum(le.quantidade), sum(le.peso)
  from zemor_pcp.lote_entrada le
  join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = le.id_tabela_pcp
  join zemor_pcp.familia f on f.id_familia = op.id_familia
 where op.id_tabela_pcp in (select i.id_tabela_pcp from piso_ordens i)
 group by f.codigo_familia, op.operacao, le.sequencial_produto;
