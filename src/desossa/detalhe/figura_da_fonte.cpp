#include "zemor/desossa/detalhe/figura_da_fonte.h"

#include "zemor/desossa/bandas/pesos_calculados.h"

namespace zemor::desossa {

namespace {

using report::BandKind;

// The groups of the report's layouts (pp_relatorio.json, pp_child_report1.json), outermost first.
enum NivelPrincipal { OperacaoPrincipal = 0, FamiliaPrincipal, TipoPrincipal, LinhaAbatePrincipal, GrupoPrincipal };
enum NivelSaida { TipoSaida = 0, GrupoPaiSaida, GrupoSaida };

QVariant valor(const ConjuntoDaFonte& c, int linha, const char* campo)
{
    return c.dados->valueAt(linha, c.dados->fieldIndex(QString::fromLatin1(campo)));
}

std::optional<FiguraDetalhe> daMateriaPrima(const report::ItemSource& fonte, const ConjuntoDaFonte& c,
                                            bool quebraLinhaAbate, const QString& coluna)
{
    FiguraDetalhe f;
    f.lado = LadoFigura::MateriaPrima;
    f.medida = medidaDaColuna(f.lado, coluna).value_or(f.medida);
    f.codigoFamilia = valor(c, fonte.row, "CODIGO_FAMILIA").toLongLong();
    f.operacao = valor(c, fonte.row, "OPERACAO").toString();
    const auto linhaAbate = [&] {
        if (quebraLinhaAbate) f.idLinhaAbate = valor(c, fonte.row, "ID_LINHA_ABATE").toLongLong();
    };
    if (fonte.band == BandKind::Detail) {
        f.codigoProduto = valor(c, fonte.row, "CODIGO_PRODUTO").toLongLong();
        f.procedencia = valor(c, fonte.row, "PROCEDENCIA").toString();
        f.classificacao = valor(c, fonte.row, "CLASSIFICACAO").toString();
        f.soEstaOperacao = true;
        linhaAbate();
        return f;
    }
    if (fonte.band != BandKind::GroupFooter) return std::nullopt;
    if (fonte.groupLevel == GrupoPrincipal) {
        f.grupoMateriaPrima = valor(c, fonte.row, "GRUPO").toString();
        linhaAbate();
        return f;
    }
    if (fonte.groupLevel == TipoPrincipal) return f;  // "Total Geral": the family under its process type
    return std::nullopt;
}

// A standard-yield or complementary group's footer, or the by-products' type
// line: the weight the band calculation printed on this row.
std::optional<FiguraDetalhe> calculada(const report::ItemSource& fonte, const ConjuntoDaFonte& c, FiguraDetalhe f)
{
    const PesosCalculados pesos = pesosCalculados(*c.dados);
    if (fonte.groupLevel == TipoSaida) {
        if (pesos.linhaSubProdutos != fonte.row) return std::nullopt;
        f.tipo = QStringLiteral("SUB-PRODUTO");
        f.gramasCalculados = pesos.gramasSubProdutos;
        return f;
    }
    for (const PesoGrupoCalculado& g : pesos.grupos)
        if (g.linha == fonte.row) {
            f.idGrupoCalculado = g.idGrupo;
            f.gramasCalculados = g.gramas;
            return f;
        }
    return std::nullopt;
}

std::optional<FiguraDetalhe> daSaida(const report::ItemSource& fonte, const ConjuntoDaFonte& c, const QString& coluna)
{
    FiguraDetalhe f;
    f.lado = LadoFigura::Saida;
    f.codigoFamilia = c.codigoFamilia;
    f.operacao = c.operacao;
    f.contrato = c.contrato;
    const std::optional<QString> medida = medidaDaColuna(f.lado, coluna);
    f.medida = medida.value_or(f.medida);
    // Where the band calculation prints a weight, the counts and the other
    // weights beside it are still sums of the rows: the records' own.
    const bool dosRegistros = medida && *medida != QStringLiteral("PESO");
    // The summary's sums are the family's records; any other of its figures
    // opens as its "Peso Total".
    if (fonte.band == BandKind::Summary) {
        if (dosRegistros) return f;
        f.totalGeral = true;
        f.gramasCalculados = pesosCalculados(*c.dados).gramasTotalGeral;
        return f;
    }
    // Standard and complementary groups' rows: no weight of their own.
    const bool grupoPadrao = valor(c, fonte.row, "ORDENA_GRUPO").toLongLong() != 0;
    if (fonte.band == BandKind::Detail) {
        if (grupoPadrao) return std::nullopt;
        f.codigoProduto = valor(c, fonte.row, "CODIGO_PRODUTO").toLongLong();
        if (c.contrato) {
            f.referenciaContrato = valor(c, fonte.row, "NUMERO_REFERENCIA_FRIGORIFICO").toString();
            f.clienteContrato = valor(c, fonte.row, "CLIENTE").toString();
        }
        return f;
    }
    if (fonte.band != BandKind::GroupFooter) return std::nullopt;
    // The main products' type line ("Total Rendimento (Cortes %)" and "(Real)")
    // sums its products' rows, whatever group its last row belongs to; the
    // by-products' line prints the band calculation's weight.
    if (fonte.groupLevel == TipoSaida) {
        const QString tipo = valor(c, fonte.row, "TIPO").toString().toUpper();
        if (tipo != QStringLiteral("PRODUTO") && !dosRegistros) return calculada(fonte, c, f);
        f.tipo = tipo == QStringLiteral("PRODUTO") ? tipo : QStringLiteral("SUB-PRODUTO");
        return f;
    }
    const QString apuracao = valor(c, fonte.row, "APURACAO_RENDIMENTO").toString();
    if (fonte.groupLevel == GrupoPaiSaida && (apuracao == QStringLiteral("R") || apuracao == QStringLiteral("D"))) {
        if (!dosRegistros) return calculada(fonte, c, f);
        if (valor(c, fonte.row, "GRUPO_PAI").isNull()) return std::nullopt;
        f.grupoPai = valor(c, fonte.row, "GRUPO_PAI").toLongLong();
        return f;
    }
    if (grupoPadrao) return std::nullopt;
    switch (fonte.groupLevel) {
    case GrupoSaida: f.idGrupo = valor(c, fonte.row, "ID_GRUPO").toLongLong(); return f;
    case GrupoPaiSaida:
        if (valor(c, fonte.row, "GRUPO_PAI").isNull()) return std::nullopt;
        f.grupoPai = valor(c, fonte.row, "GRUPO_PAI").toLongLong();
        return f;
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<FiguraDetalhe> figuraDaFonte(const report::ItemSource& fonte, const ConjuntoDaFonte& conjunto,
                                           bool quebraLinhaAbate, const QString& coluna)
{
    if (!fonte.known() || conjunto.dados == nullptr || fonte.row >= conjunto.dados->rowCount()) return std::nullopt;
    return conjunto.materiaPrima ? daMateriaPrima(fonte, conjunto, quebraLinhaAbate, coluna)
                                 : daSaida(fonte, conjunto, coluna);
}

}  // namespace zemor::desossa
