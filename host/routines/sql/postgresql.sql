-- PostgreSQL side of the server objects: the per-connection key table, the
-- one-row dual and the server routines, unqualified in schema public.
-- Per-connection state lives in custom session settings (zemor.*).

CREATE TABLE zemor.clausula_in_linhas (
  pid      INTEGER NOT NULL DEFAULT pg_backend_pid(),
  chave    INTEGER NOT NULL,
  numero   NUMERIC,
  data     TIMESTAMP,
  caracter VARCHAR(4000)
);
CREATE INDEX clausula_in_linhas_chave ON zemor.clausula_in_linhas (pid, chave, numero);

-- A simple view of one table: PostgreSQL inserts and deletes through it, and an
-- insert takes the pid from the column default.
CREATE VIEW zemor.clausula_in AS
SELECT chave, numero, data, caracter
  FROM zemor.clausula_in_linhas
 WHERE pid = pg_backend_pid();

CREATE TABLE public.dual (
  dummy VARCHAR(1) NOT NULL,
  PRIMARY KEY (dummy)
);
INSERT INTO public.dual (dummy) VALUES ('X');

CREATE FUNCTION public.zemor_get_empresa() RETURNS INTEGER
LANGUAGE sql STABLE AS $$
  SELECT CASE
           WHEN current_setting('zemor.empresa', true) IS NULL
             OR current_setting('zemor.empresa', true) = ''
           THEN (SELECT c.empresa_padrao FROM zemor.configuracao_servidor c WHERE c.id = 1)
           ELSE current_setting('zemor.empresa', true)::INTEGER
         END
$$;

-- NULL clears the choice: the connection falls back to the configured default.
CREATE FUNCTION public.zemor_set_empresa(codigo NUMERIC) RETURNS INTEGER
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
  PERFORM set_config('zemor.empresa', COALESCE(ROUND(codigo)::INTEGER::TEXT, ''), false);
  RETURN zemor_get_empresa();
END
$$;

CREATE FUNCTION public.zemor_set_nls_parameters() RETURNS INTEGER
LANGUAGE sql VOLATILE AS $$
  SELECT set_config('zemor.nls', '1', false)::INTEGER
$$;

CREATE FUNCTION public.zemor_nls_definido() RETURNS INTEGER
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN current_setting('zemor.nls', true) = '1' THEN 1 ELSE 0 END
$$;

CREATE FUNCTION public.zemor_set_role(senha VARCHAR) RETURNS INTEGER
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  r zemor.papel_senha%ROWTYPE;
  h BYTEA;
BEGIN
  SELECT * INTO r FROM zemor.papel_senha WHERE papel = 'ZEMOR_USER';
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Papel ZEMOR_USER sem senha configurada' USING ERRCODE = '28P01';
  END IF;
  h := sha256(convert_to(r.sal, 'UTF8') || convert_to(COALESCE(senha, ''), 'UTF8'));
  FOR i IN 2..r.iteracoes LOOP
    h := sha256(h || convert_to(COALESCE(senha, ''), 'UTF8'));
  END LOOP;
  IF encode(h, 'hex') <> r.hash THEN
    RAISE EXCEPTION 'Senha do papel ZEMOR_USER inválida' USING ERRCODE = '28P01';
  END IF;
  PERFORM set_config('zemor.papel', 'ZEMOR_USER', false);
  RETURN 1;
END
$$;

CREATE FUNCTION public.zemor_papel_ativo() RETURNS VARCHAR
LANGUAGE sql STABLE AS $$
  SELECT NULLIF(current_setting('zemor.papel', true), '')::VARCHAR
$$;

-- The longest known piece found in the raw text wins; unknown text comes back as is.
CREATE FUNCTION public.zemor_mensagem_erro(texto VARCHAR) RETURNS VARCHAR
LANGUAGE sql STABLE AS $$
  SELECT COALESCE(
           (SELECT m.mensagem
              FROM zemor.mensagem_erro m
             WHERE strpos(lower(texto), lower(m.trecho)) > 0
             ORDER BY length(m.trecho) DESC, m.id_mensagem_erro
             LIMIT 1),
           texto)::VARCHAR
$$;

CREATE FUNCTION public.zemor_grava_inconsistencia() RETURNS INTEGER
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  n INTEGER;
BEGIN
  {{GRAVA_INCONSISTENCIA}};
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$$;

CREATE FUNCTION public.zemor_zera_inconsistencia() RETURNS INTEGER
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  n INTEGER;
BEGIN
  {{ZERA_INCONSISTENCIA}};
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$$;

-- The statement's own clock (not the transaction's), in the session's zone,
-- moved by the configured offset.
CREATE FUNCTION public.zemor_sysdate() RETURNS TIMESTAMP
LANGUAGE sql VOLATILE AS $$
  SELECT date_trunc('second', clock_timestamp()::TIMESTAMP)
         + make_interval(mins => COALESCE((SELECT c.deslocamento_minutos
                                             FROM zemor.configuracao_servidor c
                                            WHERE c.id = 1), 0))
$$;

CREATE FUNCTION public.zemor_usuario() RETURNS VARCHAR
LANGUAGE sql STABLE AS $$
  SELECT session_user::VARCHAR
$$;

-- The statement's :name parameters are the arguments p_name.
CREATE FUNCTION public.zemor_meta_rendimento_ponderada(
  p_codigo_empresa INTEGER, p_data_inicial TIMESTAMP, p_data_final TIMESTAMP, p_id_linha_producao INTEGER,
  p_codigo_familia INTEGER, p_id_tabela_pcp_mae INTEGER, p_operacao VARCHAR)
RETURNS TABLE (id_grupo INTEGER, meta_ponderada NUMERIC)
LANGUAGE sql STABLE AS $$
{{META_PONDERADA}}
$$;
