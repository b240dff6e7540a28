-- Host tables, one text for both engines.
-- Weights are NUMERIC(15,3): exact decimals on PostgreSQL. SQLite gets the
-- decimal columns as REAL (the schema code writes them so), because with
-- NUMERIC affinity a whole value is stored as an integer and 25 / 2 gives 12;
-- an 8-byte float's sum over a million weights stays far below 0.0005 kg off,
-- so a sum rounded to three decimals is the exact sum.
-- Dates are TIMESTAMP; on SQLite they are text 'YYYY-MM-DD HH:MM:SS' only.

-- zemor: session, key table, permissions, server settings
-- The session table (zemor.zemor_session) and the recorded accounting
-- inconsistencies (zemor_fis.inconsistencia_contabilizacao) are private to each
-- connection, like the key table: see host/routines/sql.

CREATE TABLE zemor.empresas_permitidas (
  codigo_empresa INTEGER NOT NULL,
  PRIMARY KEY (codigo_empresa)
);

-- One row (id 1): clock offset of the server against its own clock, and the
-- company a new connection starts with (NULL: none).
CREATE TABLE zemor.configuracao_servidor (
  id                    INTEGER NOT NULL,
  deslocamento_minutos  INTEGER NOT NULL DEFAULT 0,
  empresa_padrao        INTEGER,
  PRIMARY KEY (id),
  CHECK (id = 1)
);
INSERT INTO zemor.configuracao_servidor (id, deslocamento_minutos, empresa_padrao) VALUES (1, 0, NULL);

-- What the server needs to check a role's login by challenge and response:
-- salt and round count of the PBKDF2-HMAC-SHA256 derivation, StoredKey and
-- ServerKey, all base64. Never the password, nor anything that logs in by itself.
CREATE TABLE zemor.papel_senha (
  papel            VARCHAR(30) NOT NULL,
  algoritmo        VARCHAR(30) NOT NULL,
  iteracoes        INTEGER NOT NULL,
  sal              VARCHAR(64) NOT NULL,
  chave_armazenada VARCHAR(64) NOT NULL,
  chave_servidor   VARCHAR(64) NOT NULL,
  PRIMARY KEY (papel)
);

-- Raw server messages (a case-insensitive piece of the text) and what the user reads.
CREATE TABLE zemor.mensagem_erro (
  id_mensagem_erro INTEGER NOT NULL,
  trecho           VARCHAR(200) NOT NULL,
  mensagem         VARCHAR(1000) NOT NULL,
  PRIMARY KEY (id_mensagem_erro)
);

-- zemor_fis: companies, accounting inconsistencies
CREATE TABLE zemor_fis.empresa (
  codigo_empresa INTEGER NOT NULL,
  razao_social   VARCHAR(100) NOT NULL,
  nome_fantasia  VARCHAR(60),
  cnpj           VARCHAR(18),
  PRIMARY KEY (codigo_empresa)
);

-- What the accounting posting would find wrong: the rows that
-- zemor_grava_inconsistencia() records.
CREATE TABLE zemor_fis.inconsistencia_pendente (
  id_inconsistencia BIGINT NOT NULL,
  codigo_empresa    INTEGER NOT NULL,
  data              TIMESTAMP NOT NULL,
  chave             BIGINT,
  especie           VARCHAR(40),
  documento         VARCHAR(40),
  descricao_erro    VARCHAR(4000),
  PRIMARY KEY (id_inconsistencia)
);

-- zemor_fin, zemor_ven: customers, suppliers, products, receptions, sales orders
CREATE TABLE zemor_fin.cliente (
  codigo_cliente INTEGER NOT NULL,
  razao_social   VARCHAR(100) NOT NULL,
  pais           VARCHAR(60),
  PRIMARY KEY (codigo_cliente)
);

CREATE TABLE zemor_ven.entidade (
  id_entidade INTEGER NOT NULL,
  nome        VARCHAR(100) NOT NULL,
  cnpj_cpf    VARCHAR(18),
  municipio   VARCHAR(60),
  PRIMARY KEY (id_entidade)
);

CREATE TABLE zemor_ven.produto (
  sequencial_produto     INTEGER NOT NULL,
  codigo_produto         INTEGER NOT NULL,
  descricao              VARCHAR(100) NOT NULL,
  id_grupo               INTEGER,
  codigo_material        INTEGER,
  tipo_classificacao     VARCHAR(5),
  rendimento_padrao      NUMERIC(9,4),
  rendimento_reprocesso  NUMERIC(9,4),
  unidade                VARCHAR(5),
  ativo                  INTEGER NOT NULL DEFAULT 1,
  PRIMARY KEY (sequencial_produto),
  UNIQUE (codigo_produto)
);

CREATE TABLE zemor_ven.recepcao_produto (
  id_recepcao_produto INTEGER NOT NULL,
  codigo_empresa      INTEGER NOT NULL,
  id_entidade         INTEGER,
  data_recepcao       TIMESTAMP NOT NULL,
  numero_nota_entrada INTEGER,
  quantidade_cabecas  INTEGER,
  PRIMARY KEY (id_recepcao_produto)
);

CREATE TABLE zemor_ven.ordem_venda (
  id_ordem_venda                INTEGER NOT NULL,
  codigo_empresa                INTEGER NOT NULL,
  codigo_cliente                INTEGER,
  numero_referencia_frigorifico VARCHAR(30),
  data_emissao                  TIMESTAMP,
  PRIMARY KEY (id_ordem_venda)
);

-- Product side of a stock entry booked to a production order.
CREATE TABLE zemor_ven.conta_corrente_produto (
  sequencial_conta_corrente BIGINT NOT NULL,
  conta_corrente_estoque    BIGINT NOT NULL,
  id_tabela_pcp             INTEGER,
  sequencial_produto        INTEGER NOT NULL,
  PRIMARY KEY (sequencial_conta_corrente)
);

-- zemor_mat: warehouses and the stock ledger
CREATE TABLE zemor_mat.almoxarifado (
  codigo_almoxarifado INTEGER NOT NULL,
  codigo_empresa      INTEGER NOT NULL,
  descricao           VARCHAR(60) NOT NULL,
  PRIMARY KEY (codigo_almoxarifado)
);

CREATE TABLE zemor_mat.conta_corrente_estoque (
  sequencial_material      BIGINT NOT NULL,
  codigo_empresa           INTEGER NOT NULL,
  codigo_almoxarifado      INTEGER NOT NULL,
  codigo_material          INTEGER NOT NULL,
  operacao                 VARCHAR(1) NOT NULL,
  codigo_tipo_movimentacao INTEGER,
  data_saldo               TIMESTAMP NOT NULL,
  quantidade               NUMERIC(15,3) NOT NULL,
  quantidade2              NUMERIC(15,3),
  PRIMARY KEY (sequencial_material)
);

CREATE VIEW zemor_mat.v_conta_corrente_estoque AS
SELECT cc.sequencial_material, cc.codigo_empresa, cc.codigo_almoxarifado, cc.codigo_material,
       cc.operacao, cc.codigo_tipo_movimentacao, cc.data_saldo, cc.quantidade, cc.quantidade2
  FROM zemor_mat.conta_corrente_estoque cc;

-- zemor_pec: slaughter and deboning records
CREATE TABLE zemor_pec.linha_abate (
  id_linha_abate INTEGER NOT NULL,
  codigo_empresa INTEGER NOT NULL,
  descricao      VARCHAR(60) NOT NULL,
  PRIMARY KEY (id_linha_abate)
);

CREATE TABLE zemor_pec.qualidade_carcaca (
  id_qualidade_carcaca INTEGER NOT NULL,
  descricao            VARCHAR(60) NOT NULL,
  PRIMARY KEY (id_qualidade_carcaca)
);

CREATE TABLE zemor_pec.registro_abate (
  id_registro_abate    BIGINT NOT NULL,
  codigo_empresa       INTEGER NOT NULL,
  id_linha_abate       INTEGER,
  id_qualidade_carcaca INTEGER,
  id_recepcao_produto  INTEGER,
  data_abate           TIMESTAMP NOT NULL,
  sequencia_abate      INTEGER NOT NULL,
  peso_carcaca         NUMERIC(15,3),
  PRIMARY KEY (id_registro_abate)
);

CREATE TABLE zemor_pec.pesagem_desossa (
  id_pesagem_desossa   BIGINT NOT NULL,
  id_ordem_producao    INTEGER NOT NULL,
  sequencial_produto   INTEGER NOT NULL,
  id_parametro_lote    INTEGER NOT NULL,
  id_lote_entrada      BIGINT,
  id_registro_abate    BIGINT,
  id_qualidade_carcaca INTEGER,
  data_pesagem         TIMESTAMP NOT NULL,
  peso                 NUMERIC(15,3) NOT NULL,
  PRIMARY KEY (id_pesagem_desossa)
);

-- Part of a read entry lot sent back from deboning.
CREATE TABLE zemor_pec.entrada_desossa_retorno (
  id_entrada_desossa_retorno BIGINT NOT NULL,
  id_lote_entrada_lido       BIGINT NOT NULL,
  data_retorno               TIMESTAMP NOT NULL,
  peso_retorno               NUMERIC(15,3) NOT NULL,
  PRIMARY KEY (id_entrada_desossa_retorno)
);

-- zemor_pcp: production planning and records
CREATE TABLE zemor_pcp.parametros (
  codigo_empresa              INTEGER NOT NULL,
  relaciona_recepcao_com_op   INTEGER,
  metodo_rendimento_ponderado INTEGER,
  PRIMARY KEY (codigo_empresa)
);

CREATE TABLE zemor_pcp.linha_producao (
  id_linha_producao INTEGER NOT NULL,
  codigo_empresa    INTEGER NOT NULL,
  descricao         VARCHAR(60) NOT NULL,
  tipo_processo     VARCHAR(1) NOT NULL,
  PRIMARY KEY (id_linha_producao)
);

CREATE TABLE zemor_pcp.familia (
  id_familia     INTEGER NOT NULL,
  codigo_familia INTEGER NOT NULL,
  descricao      VARCHAR(60) NOT NULL,
  ativo          INTEGER NOT NULL DEFAULT 1,
  PRIMARY KEY (id_familia),
  UNIQUE (codigo_familia)
);

-- codigo_grupo: 101 is a parent group, 101.1 and 101.2 its groups.
CREATE TABLE zemor_pcp.grupo (
  id_grupo                 INTEGER NOT NULL,
  codigo_grupo             NUMERIC(5,1) NOT NULL,
  descricao                VARCHAR(60) NOT NULL,
  id_familia               INTEGER,
  tipo_grupo               VARCHAR(1),
  apuracao_rendimento      VARCHAR(1),
  rendimento_padrao        NUMERIC(9,4),
  sequencial_produto       INTEGER,
  codigo_tipo_movimentacao INTEGER,
  PRIMARY KEY (id_grupo)
);

-- Output groups a raw-material product feeds.
CREATE TABLE zemor_pcp.grupo_materia_prima (
  sequencial_produto INTEGER NOT NULL,
  id_grupo           INTEGER NOT NULL,
  PRIMARY KEY (sequencial_produto, id_grupo)
);

CREATE TABLE zemor_pcp.procedencia (
  id_procedencia INTEGER NOT NULL,
  descricao      VARCHAR(60) NOT NULL,
  PRIMARY KEY (id_procedencia)
);

-- origem: 'P' production, 'A' slaughter, 'R' received; rendimento 1 when the
-- lots count as output; sobra_producao 1 for leftover lots.
CREATE TABLE zemor_pcp.parametro_lote (
  id_parametro_lote INTEGER NOT NULL,
  codigo_empresa    INTEGER NOT NULL,
  numero_lote       INTEGER NOT NULL,
  descricao         VARCHAR(60) NOT NULL,
  origem            VARCHAR(1) NOT NULL,
  rendimento        INTEGER NOT NULL DEFAULT 0,
  sobra_producao    INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (id_parametro_lote)
);

CREATE TABLE zemor_pcp.familia_lote (
  id_familia        INTEGER NOT NULL,
  id_parametro_lote INTEGER NOT NULL,
  PRIMARY KEY (id_familia, id_parametro_lote)
);

CREATE TABLE zemor_pcp.tabela_pcp_mae (
  id_tabela_pcp_mae INTEGER NOT NULL,
  codigo_empresa    INTEGER NOT NULL,
  id_linha_producao INTEGER NOT NULL,
  descricao         VARCHAR(100) NOT NULL,
  data_programacao  TIMESTAMP NOT NULL,
  PRIMARY KEY (id_tabela_pcp_mae)
);

-- Production order. origem 'P' planned; operacao 'P' production,
-- 'R' reprocess, 'C' reclassification.
CREATE TABLE zemor_pcp.tabela_pcp (
  id_tabela_pcp     INTEGER NOT NULL,
  descricao         VARCHAR(100) NOT NULL,
  id_familia        INTEGER,
  id_linha_producao INTEGER NOT NULL,
  id_tabela_pcp_mae INTEGER,
  data_programacao  TIMESTAMP NOT NULL,
  origem            VARCHAR(1) NOT NULL,
  operacao          VARCHAR(1) NOT NULL,
  situacao          VARCHAR(1) NOT NULL DEFAULT 'A',
  PRIMARY KEY (id_tabela_pcp)
);

-- Working order of a production order.
CREATE TABLE zemor_pcp.ordem_producao (
  id_ordem_producao   INTEGER NOT NULL,
  id_tabela_pcp       INTEGER NOT NULL,
  id_procedencia      INTEGER NOT NULL,
  id_recepcao_produto INTEGER,
  PRIMARY KEY (id_ordem_producao)
);

-- Planned items of a production order.
CREATE TABLE zemor_pcp.item_tabela_pcp (
  id_item_tabela_pcp INTEGER NOT NULL,
  id_tabela_pcp      INTEGER NOT NULL,
  sequencial_produto INTEGER NOT NULL,
  quantidade         NUMERIC(15,3),
  peso               NUMERIC(15,3),
  PRIMARY KEY (id_item_tabela_pcp)
);

-- Yield record written when a production order is closed: the standard of
-- each group for that order, the raw material it was measured against, and
-- the stock entry the closing generated for standard and complementary groups.
CREATE TABLE zemor_pcp.tabela_pcp_rendimento (
  id_tabela_pcp_rendimento  INTEGER NOT NULL,
  id_tabela_pcp             INTEGER NOT NULL,
  id_grupo                  INTEGER NOT NULL,
  rendimento_padrao         NUMERIC(9,4) NOT NULL,
  peso_materia_prima        NUMERIC(15,3) NOT NULL,
  peso                      NUMERIC(15,3),
  sequencial_conta_corrente BIGINT,
  PRIMARY KEY (id_tabela_pcp_rendimento)
);

-- Produced lots (one per box) and the entry lots read into deboning.
CREATE TABLE zemor_pcp.lote_entrada (
  id_lote_entrada     BIGINT NOT NULL,
  id_parametro_lote   INTEGER NOT NULL,
  id_tabela_pcp       INTEGER,
  sequencial_produto  INTEGER NOT NULL,
  codigo_almoxarifado INTEGER,
  id_ordem_venda      INTEGER,
  data_producao       TIMESTAMP NOT NULL,
  quantidade          INTEGER NOT NULL,
  peso                NUMERIC(15,3) NOT NULL,
  cancelado           INTEGER NOT NULL DEFAULT 0,
  data_cancelamento   TIMESTAMP,
  PRIMARY KEY (id_lote_entrada)
);

CREATE TABLE zemor_pcp.movimento_condenacao (
  id_movimento_condenacao INTEGER NOT NULL,
  id_tabela_pcp           INTEGER NOT NULL,
  sequencial_produto      INTEGER NOT NULL,
  data_movimento          TIMESTAMP NOT NULL,
  quantidade              INTEGER NOT NULL,
  peso                    NUMERIC(15,3) NOT NULL,
  motivo                  VARCHAR(100),
  PRIMARY KEY (id_movimento_condenacao)
);

-- Product weighings outside the production orders (by-products weighed in bulk).
CREATE TABLE zemor_pcp.pesagem_produto (
  id_pesagem_produto INTEGER NOT NULL,
  codigo_empresa     INTEGER NOT NULL,
  id_linha_producao  INTEGER,
  id_parametro_lote  INTEGER NOT NULL,
  sequencial_produto INTEGER NOT NULL,
  data_movimento     TIMESTAMP NOT NULL,
  quantidade_pecas   INTEGER,
  peso               NUMERIC(15,3) NOT NULL,
  PRIMARY KEY (id_pesagem_produto)
);

-- Product prices per kg, per company, each from the day it holds
-- (data_vigencia); the price in force on a day is the one of the latest day
-- on or before it.
CREATE TABLE zemor_ven.preco_produto (
  codigo_empresa     INTEGER NOT NULL,
  sequencial_produto INTEGER NOT NULL,
  data_vigencia      TIMESTAMP NOT NULL,
  preco_kg           NUMERIC(15,4) NOT NULL,
  PRIMARY KEY (codigo_empresa, sequencial_produto, data_vigencia)
);
