DELETE FROM zemor_fis.inconsistencia_contabilizacao
 WHERE COALESCE(zemor_get_empresa(), 0) IN (0, codigo_empresa)
