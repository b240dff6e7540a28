#pragma once

struct sqlite3;

namespace zemor::host {

// `zemor_meta_rendimento_ponderada(codigo_empresa, data_inicial, data_final,
// id_linha_producao, codigo_familia, id_tabela_pcp_mae, operacao)` as an
// eponymous table-valued function: rows (id_grupo, meta_ponderada) computed on
// the calling connection.
void registerWeightedStandardTable(sqlite3* db);

}  // namespace zemor::host
