#pragma once

namespace zemor::test {

// A clean run of order 500 (family 100, production): 200 kg in; PICANHA 20 kg
// (10 % against its standard 10), PATINHO 40 kg (20 %, the standard its
// closing recorded for group 101.2), OSSO 136 kg (68 %, standard 68); 4 kg
// of loss (2 %); the order closed.
inline const char* const execucaoLimpa = R"sql(
update zemor_ven.produto set rendimento_padrao = 68 where sequencial_produto = 21;
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (101, 2, 500, 11, 1, '2024-03-04 10:00:00', 10, 20);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (103, 2, 500, 13, 1, '2024-03-04 10:00:00', 4, 40);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (105, 2, 500, 21, 1, '2024-03-04 10:00:00', 1, 136);
insert into zemor_pcp.tabela_pcp_rendimento (id_tabela_pcp_rendimento, id_tabela_pcp, id_grupo, rendimento_padrao, peso_materia_prima) values (1, 500, 12, 20, 200)
)sql";

}  // namespace zemor::test
