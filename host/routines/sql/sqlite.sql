-- SQLite side of the server objects. The key table keeps every connection's
-- rows in one real table under the connection's id; the view and its triggers
-- show and change only the rows of the connection that asks. The id,
-- zemor_id_conexao(), joins the process id to the engine's connection id, as
-- several processes may share one database folder.
CREATE TABLE zemor.clausula_in_linhas (
  id_conexao BIGINT NOT NULL,
  chave      INTEGER NOT NULL,
  numero     NUMERIC(28,6),
  data       TIMESTAMP,
  caracter   VARCHAR(4000)
);
CREATE INDEX zemor.clausula_in_linhas_chave ON clausula_in_linhas (id_conexao, chave, numero);

CREATE VIEW zemor.clausula_in AS
SELECT chave, numero, data, caracter
  FROM clausula_in_linhas
 WHERE id_conexao = zemor_id_conexao();

CREATE TRIGGER zemor.clausula_in_insere INSTEAD OF INSERT ON clausula_in
BEGIN
  INSERT INTO clausula_in_linhas (id_conexao, chave, numero, data, caracter)
  VALUES (zemor_id_conexao(), NEW.chave, NEW.numero, NEW.data, NEW.caracter);
END;

-- Equal rows go together on the first call; the later calls find nothing.
CREATE TRIGGER zemor.clausula_in_apaga INSTEAD OF DELETE ON clausula_in
BEGIN
  DELETE FROM clausula_in_linhas
   WHERE id_conexao = zemor_id_conexao()
     AND chave = OLD.chave
     AND numero IS OLD.numero
     AND data IS OLD.data
     AND caracter IS OLD.caracter;
END;

CREATE TRIGGER zemor.clausula_in_altera INSTEAD OF UPDATE ON clausula_in
BEGIN
  UPDATE clausula_in_linhas
     SET chave = NEW.chave, numero = NEW.numero, data = NEW.data, caracter = NEW.caracter
   WHERE id_conexao = zemor_id_conexao()
     AND chave = OLD.chave
     AND numero IS OLD.numero
     AND data IS OLD.data
     AND caracter IS OLD.caracter;
END;

-- The host's session rows, private to the connection that writes them (the
-- host writes them on the connection it hands over).
CREATE TABLE zemor.zemor_session_linhas (
  id_conexao BIGINT NOT NULL,
  name       VARCHAR(100) NOT NULL,
  c_value    VARCHAR(4000),
  n_value    REAL,
  PRIMARY KEY (id_conexao, name)
);

CREATE VIEW zemor.zemor_session AS
SELECT name, c_value, n_value
  FROM zemor_session_linhas
 WHERE id_conexao = zemor_id_conexao();

CREATE TRIGGER zemor.zemor_session_insere INSTEAD OF INSERT ON zemor_session
BEGIN
  INSERT INTO zemor_session_linhas (id_conexao, name, c_value, n_value)
  VALUES (zemor_id_conexao(), NEW.name, NEW.c_value, NEW.n_value);
END;

CREATE TRIGGER zemor.zemor_session_apaga INSTEAD OF DELETE ON zemor_session
BEGIN
  DELETE FROM zemor_session_linhas WHERE id_conexao = zemor_id_conexao() AND name = OLD.name;
END;

CREATE TRIGGER zemor.zemor_session_altera INSTEAD OF UPDATE ON zemor_session
BEGIN
  UPDATE zemor_session_linhas
     SET name = NEW.name, c_value = NEW.c_value, n_value = NEW.n_value
   WHERE id_conexao = zemor_id_conexao() AND name = OLD.name;
END;

-- The inconsistencies a failed posting recorded, private to the connection
-- that recorded them: one user's clean-up must not take another's rows.
CREATE TABLE zemor_fis.inconsistencia_contabilizacao_linhas (
  id_conexao        BIGINT NOT NULL,
  id_inconsistencia BIGINT NOT NULL,
  codigo_empresa    INTEGER NOT NULL,
  data              TIMESTAMP NOT NULL,
  chave             BIGINT,
  especie           VARCHAR(40),
  documento         VARCHAR(40),
  descricao_erro    VARCHAR(4000),
  PRIMARY KEY (id_conexao, id_inconsistencia)
);

CREATE VIEW zemor_fis.inconsistencia_contabilizacao AS
SELECT id_inconsistencia, codigo_empresa, data, chave, especie, documento, descricao_erro
  FROM inconsistencia_contabilizacao_linhas
 WHERE id_conexao = zemor_id_conexao();

CREATE TRIGGER zemor_fis.inconsistencia_contabilizacao_insere INSTEAD OF INSERT ON inconsistencia_contabilizacao
BEGIN
  INSERT INTO inconsistencia_contabilizacao_linhas
         (id_conexao, id_inconsistencia, codigo_empresa, data, chave, especie, documento, descricao_erro)
  VALUES (zemor_id_conexao(), NEW.id_inconsistencia, NEW.codigo_empresa, NEW.data, NEW.chave, NEW.especie,
          NEW.documento, NEW.descricao_erro);
END;

CREATE TRIGGER zemor_fis.inconsistencia_contabilizacao_apaga INSTEAD OF DELETE ON inconsistencia_contabilizacao
BEGIN
  DELETE FROM inconsistencia_contabilizacao_linhas
   WHERE id_conexao = zemor_id_conexao() AND id_inconsistencia = OLD.id_inconsistencia;
END;

CREATE TRIGGER zemor_fis.inconsistencia_contabilizacao_altera INSTEAD OF UPDATE ON inconsistencia_contabilizacao
BEGIN
  UPDATE inconsistencia_contabilizacao_linhas
     SET id_inconsistencia = NEW.id_inconsistencia, codigo_empresa = NEW.codigo_empresa, data = NEW.data,
         chave = NEW.chave, especie = NEW.especie, documento = NEW.documento, descricao_erro = NEW.descricao_erro
   WHERE id_conexao = zemor_id_conexao() AND id_inconsistencia = OLD.id_inconsistencia;
END;
