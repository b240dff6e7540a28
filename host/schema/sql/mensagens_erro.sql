-- What the user reads for the raw server messages the module meets most.
-- The longest piece found in the raw text wins.
INSERT INTO zemor.mensagem_erro (id_mensagem_erro, trecho, mensagem) VALUES
  (1,  'UNIQUE constraint failed', 'Registro já cadastrado: esta informação não pode se repetir.'),
  (2,  'duplicate key value violates unique constraint', 'Registro já cadastrado: esta informação não pode se repetir.'),
  (3,  'ORA-00001', 'Registro já cadastrado: esta informação não pode se repetir.'),
  (4,  'FOREIGN KEY constraint failed', 'O registro possui dependências e não pode ser excluído ou alterado.'),
  (5,  'violates foreign key constraint', 'O registro possui dependências e não pode ser excluído ou alterado.'),
  (6,  'ORA-02292', 'O registro possui dependências e não pode ser excluído ou alterado.'),
  (7,  'permission denied', 'Usuário sem permissão para esta operação. Procure o administrador do sistema.'),
  (8,  'not authorized', 'Usuário sem permissão para esta operação. Procure o administrador do sistema.'),
  (9,  'ORA-01031', 'Usuário sem permissão para esta operação. Procure o administrador do sistema.'),
  (10, 'NOT NULL constraint failed', 'Campo obrigatório não informado.'),
  (11, 'violates not-null constraint', 'Campo obrigatório não informado.'),
  (12, 'ORA-01400', 'Campo obrigatório não informado.'),
  (13, 'database is locked', 'Registro em uso por outro usuário. Tente novamente em instantes.'),
  (14, 'could not obtain lock', 'Registro em uso por outro usuário. Tente novamente em instantes.'),
  (15, 'ORA-00054', 'Registro em uso por outro usuário. Tente novamente em instantes.'),
  (16, 'CTB_PERIODO_FECHADO', 'Período contábil fechado: o lançamento não pode ser contabilizado.'),
  (17, 'CTB_CONTA_INEXISTENTE', 'Conta contábil não cadastrada para o lançamento.'),
  (18, 'Senha do papel ZEMOR_USER', 'Não foi possível liberar o acesso do módulo ao banco de dados. Verifique a senha configurada para o papel ZEMOR_USER.'),
  (19, 'Papel ZEMOR_USER sem senha', 'Não foi possível liberar o acesso do módulo ao banco de dados. Verifique a senha configurada para o papel ZEMOR_USER.'),
  (20, 'server closed the connection', 'A conexão com o servidor de banco de dados foi perdida.');
