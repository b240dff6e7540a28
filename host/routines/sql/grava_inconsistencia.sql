-- Records the standing inconsistencies of the current company (all companies
-- when none is set) as those of the failed posting.
INSERT INTO zemor_fis.inconsistencia_contabilizacao
       (id_inconsistencia, codigo_empresa, data, chave, especie, documento, descricao_erro)
SELECT (SELECT COALESCE(MAX(c.id_inconsistencia), 0) FROM zemor_fis.inconsistencia_contabilizacao c)
         + ROW_NUMBER() OVER (ORDER BY p.id_inconsistencia),
       p.codigo_empresa, p.data, p.chave, p.especie, p.documento, p.descricao_erro
  FROM zemor_fis.inconsistencia_pendente p
 WHERE COALESCE(zemor_get_empresa(), 0) IN (0, p.codigo_empresa)
