/*
 * Flattens the valued families into one in-memory result set with a NIVEL column telling the rows
 * apart. Each family gives its product rows, then its group rows, then its own total; the
 * operation totals follow after the last family. Linha collects one row's values and turns them
 * into cells in the column order of campos(), with rounding left to that last step.
 */
#include "zemor/desossa/valores/conjunto_valores.h"

namespace zemor::desossa {

using db::FieldType;
using report::Decimal;

namespace {

const Decimal cem = Decimal::fromString(QStringLiteral("100"));

QVariant arredondado(const Decimal& d, int casas)
{
    // Rounds while still decimal and converts afterwards, so the double stands for the rounded
    // figure.
    return d.rounded(casas).toDouble();
}

QVariant nulo()
{
    // An invalid QVariant is an empty cell, which keeps "no price" apart from a price of 0.
    return QVariant();
}

// The columns every level shares, from NIVEL to the money.
struct Linha {
    QString nivel;
    QString operacao;
    QVariant codigoFamilia, nomeFamilia, tipo, codigoGrupo, grupo, codigoProduto, descricaoProduto;
    std::optional<Decimal> precoKg;
    // Set on product rows alone. Group, family and operation rows have an empty PRECO_KG too, but
    // SEM_PRECO 0, so an empty price by itself does not mean that a price is lacking.
    bool semPreco = false;
    Decimal variacaoPontos;
    // Not owned: points into the caller's families or the operation totals. It must be set before
    // valoresDaLinha(), which dereferences it without a test.
    const Valores* valores = nullptr;
    // Filled for families and operations; on product and group rows these three stay null.
    QVariant pesoMateriaPrima, valorPorKg, valorPadraoPorKg;

    std::vector<QVariant> valoresDaLinha() const
    {
        const Valores& v = *valores;
        // Position is what ties a value to its column: these 20 values must keep the order of the
        // 20 entries in campos(). A column added or moved in one list has to be changed in the
        // other, or values land under the wrong heading. DIFERENCA is rounded from diferenca()
        // itself, not subtracted from the two rounded columns beside it.
        return {nivel,
                operacao,
                codigoFamilia,
                nomeFamilia,
                tipo,
                codigoGrupo,
                grupo,
                codigoProduto,
                descricaoProduto,
                arredondado(v.peso, 3),
                precoKg ? arredondado(*precoKg, 4) : nulo(),
                semPreco ? 1 : 0,
                arredondado(variacaoPontos, 3),
                arredondado(v.variacaoKg, 3),
                arredondado(v.valor, 2),
                arredondado(v.valorPadrao, 2),
                arredondado(v.diferenca(), 2),
                pesoMateriaPrima,
                valorPorKg,
                valorPadraoPorKg};
    }
};

std::vector<db::FieldInfo> campos()
{
    // Types follow what valoresDaLinha() delivers: SEM_PRECO is an integer because it is written
    // as 1 or 0, and CODIGO_GRUPO is text.
    const std::pair<const char*, FieldType> lista[] = {
        {"NIVEL", FieldType::Text},
        {"OPERACAO", FieldType::Text},
        {"CODIGO_FAMILIA", FieldType::Integer},
        {"NOME_FAMILIA", FieldType::Text},
        {"TIPO", FieldType::Text},
        {"CODIGO_GRUPO", FieldType::Text},
        {"GRUPO", FieldType::Text},
        {"CODIGO_PRODUTO", FieldType::Integer},
        {"DESCRICAO_PRODUTO", FieldType::Text},
        {"PESO", FieldType::Number},
        {"PRECO_KG", FieldType::Number},
        {"SEM_PRECO", FieldType::Integer},
        {"VARIACAO_PERCENTUAL", FieldType::Number},
        {"VARIACAO_KG", FieldType::Number},
        {"VALOR", FieldType::Number},
        {"VALOR_PADRAO", FieldType::Number},
        {"DIFERENCA", FieldType::Number},
        {"PESO_MATERIA_PRIMA", FieldType::Number},
        {"VALOR_POR_KG_MATERIA_PRIMA", FieldType::Number},
        {"VALOR_PADRAO_POR_KG_MATERIA_PRIMA", FieldType::Number},
    };
    std::vector<db::FieldInfo> r;
    for (const auto& [nome, tipo] : lista) r.push_back({QString::fromLatin1(nome), QString::fromLatin1(nome), tipo});
    return r;
}

}  // namespace

db::FetchedResult conjuntoValores(const std::vector<FamiliaValorada>& familias)
{
    db::FetchedResult r;
    r.fields = campos();
    for (const FamiliaValorada& f : familias) {
        // Holds the family's identifying columns; each row below starts as a copy, so nothing set
        // for one product or group leaks into the next.
        Linha base;
        base.operacao = f.operacao;
        base.codigoFamilia = f.codigoFamilia;
        base.nomeFamilia = f.nomeFamilia;
        for (const ProdutoValorado& p : f.produtos) {
            Linha l = base;
            l.nivel = QStringLiteral("PRODUTO");
            l.tipo = p.tipo;
            // Trimmed here and for the groups alike, so product and group rows carry the same code
            // and can be matched on it.
            l.codigoGrupo = p.codigoGrupo.trimmed();
            l.grupo = p.grupo;
            l.codigoProduto = p.codigoProduto;
            l.descricaoProduto = p.descricaoProduto;
            l.precoKg = p.precoKg;
            l.semPreco = !p.precoKg;
            l.variacaoPontos = p.valores.variacaoPontos;
            l.valores = &p.valores;
            // The cells are copies, so the result keeps no pointer into `familias` and may outlive
            // it.
            r.rows.push_back(l.valoresDaLinha());
        }
        for (const GrupoValorado& g : f.grupos) {
            Linha l = base;
            l.nivel = QStringLiteral("GRUPO");
            l.tipo = g.tipo;
            l.codigoGrupo = g.codigoGrupo.trimmed();
            l.grupo = g.grupo;
            l.variacaoPontos = g.valores.variacaoPontos;
            l.valores = &g.valores;
            r.rows.push_back(l.valoresDaLinha());
        }
        // The family's total takes no type, group or product: those columns stay null, and NIVEL
        // says why.
        Linha l = base;
        l.nivel = QStringLiteral("FAMILIA");
        l.variacaoPontos = f.total.variacaoPontos;
        l.valores = &f.total;
        l.pesoMateriaPrima = arredondado(f.pesoMateriaPrima, 3);
        l.valorPorKg = arredondado(f.valorPorKg(), 2);
        l.valorPadraoPorKg = arredondado(f.valorPadraoPorKg(), 2);
        r.rows.push_back(l.valoresDaLinha());
    }
    const std::vector<OperacaoValorada> operacoes = totaisPorOperacao(familias);
    for (const OperacaoValorada& o : operacoes) {
        // Starts from an empty Linha, not a family's base, so the family columns are null as well.
        // The variation is worked out anew from kilograms instead of adding up the families'
        // points, which refer to different raw-material weights: 5 kg over 200 kg gives 5 * 100 /
        // 200 = 2.5 points. With no raw material it is 0, which avoids the division by zero.
        Linha l;
        l.nivel = QStringLiteral("OPERACAO");
        l.operacao = o.operacao;
        // Points of the operation's whole raw material.
        l.variacaoPontos = o.pesoMateriaPrima.isZero() ? Decimal{} : (o.total.variacaoKg * cem).dividedBy(o.pesoMateriaPrima);
        l.valores = &o.total;
        l.pesoMateriaPrima = arredondado(o.pesoMateriaPrima, 3);
        l.valorPorKg = arredondado(o.valorPorKg(), 2);
        l.valorPadraoPorKg = arredondado(o.valorPadraoPorKg(), 2);
        r.rows.push_back(l.valoresDaLinha());
    }
    return r;
}

}  // namespace zemor::desossa
