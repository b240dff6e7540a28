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
