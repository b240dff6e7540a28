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

-- The host's session rows, private to the connection that writes them (the
-- host writes them on the connection it hands over).
CREATE TABLE zemor.zemor_session_linhas (
  pid      INTEGER NOT NULL DEFAULT pg_backend_pid(),
  name     VARCHAR(100) NOT NULL,
  c_value  VARCHAR(4000),
  n_value  NUMERIC(15,3),
  PRIMARY KEY (pid, name)
);

CREATE VIEW zemor.zemor_session AS
SELECT name, c_value, n_value
  FROM zemor.zemor_session_linhas
 WHERE pid = pg_backend_pid();

-- The inconsistencies a failed posting recorded, private to the connection
-- that recorded them: one user's clean-up must not take another's rows.
CREATE TABLE zemor_fis.inconsistencia_contabilizacao_linhas (
  pid               INTEGER NOT NULL DEFAULT pg_backend_pid(),
  id_inconsistencia BIGINT NOT NULL,
  codigo_empresa    INTEGER NOT NULL,
  data              TIMESTAMP NOT NULL,
  chave             BIGINT,
  especie           VARCHAR(40),
  documento         VARCHAR(40),
  descricao_erro    VARCHAR(4000),
  PRIMARY KEY (pid, id_inconsistencia)
);

CREATE VIEW zemor_fis.inconsistencia_contabilizacao AS
SELECT id_inconsistencia, codigo_empresa, data, chave, especie, documento, descricao_erro
  FROM zemor_fis.inconsistencia_contabilizacao_linhas
 WHERE pid = pg_backend_pid();

-- Fresh statistics of the key table after a long list was written: without
-- them the planner takes the list for a row or two and loops over it. Runs as
-- the table's owner, since only the owner may analyse it.
CREATE FUNCTION public.zemor_analisa_clausula_in() RETURNS INTEGER
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  ANALYZE zemor.clausula_in_linhas;
  RETURN 1;
END
$$;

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

-- HMAC-SHA256 (RFC 2104) on the built-in sha256, for the role's login.
CREATE FUNCTION public.zemor_hmac_sha256(chave BYTEA, mensagem BYTEA) RETURNS BYTEA
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
  k BYTEA := chave;
  ipad BYTEA;
  opad BYTEA;
BEGIN
  IF length(k) > 64 THEN
    k := sha256(k);
  END IF;
  k := k || decode(repeat('00', 64 - length(k)), 'hex');
  ipad := k;
  opad := k;
  FOR i IN 0..63 LOOP
    ipad := set_byte(ipad, i, get_byte(k, i) # 54);
    opad := set_byte(opad, i, get_byte(k, i) # 92);
  END LOOP;
  RETURN sha256(opad || sha256(ipad || mensagem));
END
$$;

-- The role's login keeps its state in rows that only its routines write: a
-- session setting can be set by any statement (set_config), and then would
-- activate the role, or replay an old challenge, without a proof. A row belongs
-- to one backend (pid and start time, since pids are reused).
CREATE TABLE zemor.papel_sessao (
  pid      INTEGER NOT NULL,
  inicio   TIMESTAMPTZ NOT NULL,
  nonce    VARCHAR(200),
  mensagem VARCHAR(400),
  papel    VARCHAR(30),
  PRIMARY KEY (pid)
);
REVOKE ALL ON zemor.papel_sessao FROM PUBLIC;
REVOKE ALL ON zemor.papel_senha FROM PUBLIC;

-- The start of this backend, which tells its rows from those of an ended
-- backend that had the same pid.
CREATE FUNCTION public.zemor_inicio_sessao() RETURNS TIMESTAMPTZ
LANGUAGE sql STABLE AS $$
  SELECT a.backend_start FROM pg_catalog.pg_stat_activity a WHERE a.pid = pg_catalog.pg_backend_pid()
$$;

-- The role's login, first step: takes "n=ZEMOR_USER,r=<client nonce>" and
-- answers "r=<nonce>,s=<salt>,i=<rounds>"; the challenge is kept for this
-- connection until the proof. Runs as the owner of the keys: callers can
-- neither read them nor write the login's state.
CREATE FUNCTION public.zemor_papel_desafio(primeira VARCHAR) RETURNS VARCHAR
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  r zemor.papel_senha%ROWTYPE;
  pedido TEXT[];
  nonce TEXT;
  desafio TEXT;
  inicio_sessao TIMESTAMPTZ := public.zemor_inicio_sessao();
BEGIN
  DELETE FROM zemor.papel_sessao s
   WHERE s.pid NOT IN (SELECT a.pid FROM pg_stat_activity a)
      OR (s.pid = pg_backend_pid() AND s.inicio <> inicio_sessao);
  UPDATE zemor.papel_sessao s SET nonce = NULL, mensagem = NULL WHERE s.pid = pg_backend_pid();
  SELECT * INTO r FROM zemor.papel_senha WHERE papel = 'ZEMOR_USER';
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Papel ZEMOR_USER sem senha configurada' USING ERRCODE = '28P01';
  END IF;
  pedido := regexp_match(primeira, '^n=ZEMOR_USER,r=([A-Za-z0-9+/=]{16,128})$');
  IF pedido IS NULL THEN
    RAISE EXCEPTION 'Pedido de autenticação do papel ZEMOR_USER inválido' USING ERRCODE = '28P01';
  END IF;
  nonce := pedido[1] || encode(decode(replace(gen_random_uuid()::TEXT || gen_random_uuid()::TEXT, '-', ''), 'hex'), 'base64');
  desafio := 'r=' || nonce || ',s=' || r.sal || ',i=' || r.iteracoes;
  INSERT INTO zemor.papel_sessao (pid, inicio, nonce, mensagem)
  VALUES (pg_backend_pid(), inicio_sessao, nonce, primeira || ',' || desafio)
  ON CONFLICT (pid) DO UPDATE SET nonce = EXCLUDED.nonce, mensagem = EXCLUDED.mensagem;
  RETURN desafio;
END
$$;

-- Second step: reads "r=<nonce>,p=<proof>" from this session's table
-- zemor_papel_resposta (written there as COPY data: the statement log never
-- holds a proof), answers "v=<server signature>". The challenge is spent by any
-- attempt; the role is activated here and nowhere else.
CREATE FUNCTION public.zemor_papel_prova() RETURNS VARCHAR
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  r zemor.papel_senha%ROWTYPE;
  s zemor.papel_sessao%ROWTYPE;
  resposta TEXT;
  respostas INTEGER := 0;
  partes TEXT[];
  mensagem BYTEA;
  prova BYTEA;
  assinatura BYTEA;
  chave_cliente BYTEA;
BEGIN
  SELECT * INTO s FROM zemor.papel_sessao x
   WHERE x.pid = pg_backend_pid() AND x.inicio = public.zemor_inicio_sessao();
  UPDATE zemor.papel_sessao x SET nonce = NULL, mensagem = NULL WHERE x.pid = pg_backend_pid();
  IF to_regclass('pg_temp.zemor_papel_resposta') IS NOT NULL THEN
    SELECT count(*), max(t.resposta) INTO respostas, resposta FROM pg_temp.zemor_papel_resposta t;
    DELETE FROM pg_temp.zemor_papel_resposta;
  END IF;
  partes := regexp_match(resposta, '^r=([A-Za-z0-9+/=]+),p=([A-Za-z0-9+/=]{44})$');
  SELECT * INTO r FROM zemor.papel_senha WHERE papel = 'ZEMOR_USER';
  IF NOT FOUND OR s.nonce IS NULL OR respostas <> 1 OR partes IS NULL OR partes[1] <> s.nonce THEN
    RAISE EXCEPTION 'Senha do papel ZEMOR_USER inválida' USING ERRCODE = '28P01';
  END IF;
  mensagem := convert_to(s.mensagem || ',r=' || s.nonce, 'UTF8');
  prova := decode(partes[2], 'base64');
  assinatura := public.zemor_hmac_sha256(decode(r.chave_armazenada, 'base64'), mensagem);
  IF length(prova) <> length(assinatura) THEN
    RAISE EXCEPTION 'Senha do papel ZEMOR_USER inválida' USING ERRCODE = '28P01';
  END IF;
  chave_cliente := prova;
  FOR i IN 0..length(prova) - 1 LOOP
    chave_cliente := set_byte(chave_cliente, i, get_byte(prova, i) # get_byte(assinatura, i));
  END LOOP;
  IF sha256(chave_cliente) <> decode(r.chave_armazenada, 'base64') THEN
    RAISE EXCEPTION 'Senha do papel ZEMOR_USER inválida' USING ERRCODE = '28P01';
  END IF;
  UPDATE zemor.papel_sessao x SET papel = 'ZEMOR_USER' WHERE x.pid = pg_backend_pid();
  RETURN 'v=' || encode(public.zemor_hmac_sha256(decode(r.chave_servidor, 'base64'), mensagem), 'base64');
END
$$;

CREATE FUNCTION public.zemor_papel_ativo() RETURNS VARCHAR
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT s.papel::VARCHAR FROM zemor.papel_sessao s
   WHERE s.pid = pg_backend_pid() AND s.inicio = public.zemor_inicio_sessao()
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
