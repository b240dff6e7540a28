/*
 * Builds the lot lookup's statement and uses the same statement to check a typed lot number, so
 * the lot field and the list cannot disagree. Conditions and their values are added in pairs, and
 * descricaoLote binds the resulting map as a whole.
 */
#include "zemor/desossa/queries/lotes.h"

#include "zemor/db/query.h"

namespace zemor::desossa {

namespace {

// The lookups' statements start with the program's marker.
const QString kMarcador = QStringLiteral("/*PRG #7867*/\n");

}  // namespace

ConsultaFormulario consultaLotes(int codigoFamilia, int idLinhaProducao)
{
    ConsultaFormulario c;
    c.sql = kMarcador + QStringLiteral("select l.numero_lote as \"Nº Lote\", l.descricao as \"Descrição\"\n"
                                       "  from zemor_pcp.parametro_lote l, zemor_pcp.familia_lote fl, "
                                       "zemor_pcp.familia f\n"
                                       " where l.id_parametro_lote = fl.id_parametro_lote\n"
                                       "   and fl.id_familia = f.id_familia\n");
    // Text and value go in together: with 0 neither is added, so the map names exactly the
    // parameters the statement has.
    if (codigoFamilia != 0) {
        c.sql += QStringLiteral("   and f.codigo_familia = :codigo_familia\n");
        c.parametros.insert(QStringLiteral("codigo_familia"), codigoFamilia);
    }
    if (idLinhaProducao != 0) {
        // An exists test rather than a join: the line restricts the lots by company without adding
        // rows of its own.
        c.sql += QStringLiteral("   and exists (select 1 from zemor_pcp.linha_producao lp\n"
                                "                where lp.id_linha_producao = :id_linha_producao\n"
                                "                  and lp.codigo_empresa = l.codigo_empresa)\n");
        c.parametros.insert(QStringLiteral("id_linha_producao"), idLinhaProducao);
    }
    // Plain union, not union all: with no family chosen, a lot tied to two families is joined
    // twice, and the union leaves one row.
    c.sql += QStringLiteral("union\n"
                            "select 0, '<Todos>' from dual");
    return c;
}

std::optional<QString> descricaoLote(int numeroLote, int codigoFamilia, int idLinhaProducao)
{
    const ConsultaFormulario c = consultaLotes(codigoFamilia, idLinhaProducao);
    db::Query lotes;
    lotes.setSql(c.sql);
    lotes.bind(c.parametros);
    lotes.open();
    if (!lotes.locate(QStringLiteral("Nº Lote"), numeroLote)) return std::nullopt;
    return lotes.value(QStringLiteral("Descrição")).toString();
}

}  // namespace zemor::desossa
