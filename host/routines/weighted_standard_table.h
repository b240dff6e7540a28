#pragma once

struct sqlite3;

namespace zemor::host {

// `zemor_meta_rendimento_ponderada()` as an eponymous table-valued function:
// rows (id_grupo, meta_ponderada) computed on the calling connection.
void registerWeightedStandardTable(sqlite3* db);

}  // namespace zemor::host
