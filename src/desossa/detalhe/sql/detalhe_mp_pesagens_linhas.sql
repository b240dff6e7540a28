/* Included by detalhe_mp_pesagens.sql and detalhe_mp_lotes.sql: each
   deboning weighing behind a raw-material figure, by the rules the run's
   weighings are read with (pesagens_liquidas.sql, sobra_producao.sql): the
   listed orders once each, a positive net weight (the weight less the
   returns of the lot it read), no piece of a leftover-production lot. */
select op.id_tabela_pcp as ORDEM, p.id_pesagem_desossa as PESAGEM, p.id_lote_entrada as LOTE,
       mp.codigo_produto as PRODUTO, p.data_pesagem as DATA_HORA,
       p.peso as PESO_BRUTO, coalesce(p.peso_retorno, 0) as PESO_RETORNO,
       zemor_arredonda(p.peso - coalesce(p.peso_retorno, 0), 3) as PESO
  from (select p.*, r.id_linha_abate as id_linha_abate_figura,
               (select sum(rt.peso_retorno)
                  from zemor_pec.entrada_desossa_retorno rt
                 where rt.id_lote_entrada_lido = p.id_lote_entrada) as peso_retorno
          from zemor_pec.pesagem_desossa p
          left join zemor_pec.registro_abate r on r.id_registro_abate = p.id_registro_abate) p
  join zemor_pcp.ordem_producao o on o.id_ordem_producao = p.id_ordem_producao
  join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = o.id_tabela_pcp
  join zemor_pcp.familia f on f.id_familia = op.id_familia
  join zemor_pcp.linha_producao lp on lp.id_linha_producao = op.id_linha_producao
  join zemor_pcp.parametro_lote l on l.id_parametro_lote = p.id_parametro_lote
  join zemor_ven.produto mp on mp.sequencial_produto = p.sequencial_produto
  join zemor_pcp.procedencia pr on pr.id_procedencia = o.id_procedencia
  left join zemor_pcp.grupo grp on grp.id_grupo = mp.id_grupo
  left join zemor_pec.qualidade_carcaca q on q.id_qualidade_carcaca = p.id_qualidade_carcaca
/* @inclui detalhe_mp_figura.sql */
   and o.id_tabela_pcp in (select cast(ci.numero as integer) from zemor.clausula_in ci where ci.chave = 1)
   and p.peso > coalesce(p.peso_retorno, 0)
   and not exists (select 1
                     from zemor_pcp.lote_entrada les
                     join zemor_pcp.parametro_lote pls on pls.id_parametro_lote = les.id_parametro_lote
                    where les.id_lote_entrada = p.id_lote_entrada
                      and pls.sobra_producao = 1)
