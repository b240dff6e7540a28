/* The production orders behind a raw-material figure, from the run's
   weighings (pesagens_execucao.sql), under the raw-material statement's
   rules: one row per order with its pieces, boxes, net weight and share. */
select o.ORDEM, o.DESCRICAO, o.DATA, o.LINHA, o.OPERACAO, o.PECAS, o.CAIXAS, o.PESO,
       case when sum(o.PESO) over () = 0 then 0
            else zemor_arredonda(o.PESO * 100.0 / sum(o.PESO) over (), 3) end as PARTICIPACAO
  from (select op.id_tabela_pcp as ORDEM, op.descricao as DESCRICAO, op.data_programacao as DATA,
               lp.descricao as LINHA, op.operacao as OPERACAO,
               sum(k.quantidade) as PECAS, sum(k.quantidade) as CAIXAS,
               zemor_arredonda(sum(k.peso_liquido), 3) as PESO
          from (select k.*, k.id_linha_abate as id_linha_abate_figura from zemor_pesagens_execucao k) k
          join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = k.id_tabela_pcp
          join zemor_pcp.familia f on f.id_familia = op.id_familia
          join zemor_pcp.linha_producao lp on lp.id_linha_producao = op.id_linha_producao
          join zemor_pcp.parametro_lote l on l.id_parametro_lote = k.id_parametro_lote
          join zemor_ven.produto mp on mp.sequencial_produto = k.sequencial_produto
          join zemor_pcp.procedencia pr on pr.id_procedencia = k.id_procedencia
          left join zemor_pcp.grupo grp on grp.id_grupo = mp.id_grupo
          left join zemor_pec.qualidade_carcaca q on q.id_qualidade_carcaca = k.id_qualidade_carcaca
/* @inclui detalhe_mp_figura.sql */
         group by op.id_tabela_pcp, op.descricao, op.data_programacao, lp.descricao, op.operacao) o
 order by o.DATA, o.ORDEM
