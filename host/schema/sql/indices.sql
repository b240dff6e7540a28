-- Indexes the report queries need; the covering ones let SQLite answer the
-- big joins from the index alone. Written in the PostgreSQL form; the schema
-- code moves the schema name onto the index for SQLite.

CREATE INDEX produto_grupo ON zemor_ven.produto (id_grupo, sequencial_produto);
CREATE INDEX produto_material ON zemor_ven.produto (codigo_material, sequencial_produto);
CREATE INDEX conta_corrente_produto_estoque ON zemor_ven.conta_corrente_produto (conta_corrente_estoque, id_tabela_pcp, sequencial_produto, sequencial_conta_corrente);
CREATE INDEX conta_corrente_produto_op ON zemor_ven.conta_corrente_produto (id_tabela_pcp);
CREATE INDEX conta_corrente_estoque_data ON zemor_mat.conta_corrente_estoque (data_saldo, operacao, codigo_material);
CREATE INDEX conta_corrente_estoque_material ON zemor_mat.conta_corrente_estoque (codigo_material, data_saldo);
-- Covers the report's walk from working order to weighings.
CREATE INDEX pesagem_desossa_ordem ON zemor_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, id_parametro_lote, id_lote_entrada, id_registro_abate, id_qualidade_carcaca, peso, id_pesagem_desossa);
CREATE INDEX pesagem_desossa_lote ON zemor_pec.pesagem_desossa (id_lote_entrada, id_ordem_producao);
CREATE INDEX entrada_desossa_retorno_lote ON zemor_pec.entrada_desossa_retorno (id_lote_entrada_lido, peso_retorno);
CREATE INDEX grupo_codigo ON zemor_pcp.grupo (codigo_grupo, descricao);
CREATE INDEX grupo_familia ON zemor_pcp.grupo (id_familia, apuracao_rendimento);
CREATE INDEX tabela_pcp_mae_data ON zemor_pcp.tabela_pcp_mae (codigo_empresa, data_programacao, id_linha_producao);
CREATE INDEX tabela_pcp_data ON zemor_pcp.tabela_pcp (data_programacao, id_linha_producao, id_familia, origem, operacao, id_tabela_pcp_mae);
CREATE INDEX tabela_pcp_mae_fk ON zemor_pcp.tabela_pcp (id_tabela_pcp_mae);
CREATE INDEX ordem_producao_op ON zemor_pcp.ordem_producao (id_tabela_pcp, id_ordem_producao, id_procedencia, id_recepcao_produto);
CREATE INDEX ordem_producao_recepcao ON zemor_pcp.ordem_producao (id_recepcao_produto, id_tabela_pcp);
CREATE INDEX item_tabela_pcp_op ON zemor_pcp.item_tabela_pcp (id_tabela_pcp, sequencial_produto);
CREATE INDEX tabela_pcp_rendimento_op ON zemor_pcp.tabela_pcp_rendimento (id_tabela_pcp, id_grupo, rendimento_padrao, peso_materia_prima);
CREATE INDEX tabela_pcp_rendimento_cc ON zemor_pcp.tabela_pcp_rendimento (sequencial_conta_corrente);
-- Covers the output walk from production order to produced lots.
CREATE INDEX lote_entrada_op ON zemor_pcp.lote_entrada (id_tabela_pcp, id_parametro_lote, sequencial_produto, codigo_almoxarifado, id_ordem_venda, cancelado, data_producao, data_cancelamento, quantidade, peso, id_lote_entrada);
CREATE INDEX movimento_condenacao_op ON zemor_pcp.movimento_condenacao (id_tabela_pcp, data_movimento);
CREATE INDEX pesagem_produto_data ON zemor_pcp.pesagem_produto (data_movimento, codigo_empresa);
