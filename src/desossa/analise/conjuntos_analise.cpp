/*
 * Turns a computed balance and a list of findings into flat rows under a fixed list of fields. The
 * balance is written as blocks, one for each family, then for each operation, then for the run,
 * with the same kinds of line in the same order. Nothing is read from the database here: weights
 * arrive in whole grams and leave as kilograms and percentages, and what does not apply leaves as
 * null.
 */
#include "zemor/desossa/analise/conjuntos_analise.h"

#include <cmath>

namespace zemor::desossa {

namespace {

// The one text fills the first two members of FieldInfo. It is read as Latin-1, so a field name
// written in UTF-8 with accents would come out garbled.
db::FieldInfo campo(const char* nome, db::FieldType tipo)
{
    return {QString::fromLatin1(nome), QString::fromLatin1(nome), tipo};
}

// 12345 g becomes 12.345. Sums are made in grams before this point, so the division adds no drift
// to a total.
QVariant kg(qint64 gramas)
{
    return double(gramas) / 1000.0;
}

// Percentages to three places, as the report prints its shares.
QVariant percentual(const BalancoFamilia& b, qint64 gramas)
{
    // Without raw material there is no base to divide by. BalancoFamilia::percentual answers 0
    // there, which would read as a real share, so the cell is left null instead.
    if (b.entradaGramas == 0) return {};
    // A share of 12.34567 becomes 12346 after scaling and rounding, and is returned as 12.346.
    return std::round(b.percentual(gramas) * 1000.0) / 1000.0;
}

// Joins order or lot numbers into one text cell: 12 and 15 give "12, 15", and an empty list gives
// an empty text.
QString lista(const QList<qlonglong>& numeros)
{
    QStringList textos;
    for (qlonglong n : numeros) textos << QString::number(n);
    return textos.join(QStringLiteral(", "));
}

}  // namespace

db::FetchedResult linhasBalanco(const Balanco& balanco)
{
    using T = db::FieldType;
    db::FetchedResult r;
    // These fourteen fields and the values pushed in the row lambda below match by position alone.
    // A column added or moved here must be added or moved there too.
    r.fields = {campo("BLOCO", T::Integer),      campo("TITULO", T::Text),         campo("NIVEL", T::Text),
                campo("OPERACAO", T::Text),      campo("TIPO_PROCESSO", T::Text),  campo("CODIGO_FAMILIA", T::Integer),
                campo("NOME_FAMILIA", T::Text),  campo("ORDEM", T::Integer),       campo("SENTIDO", T::Text),
                campo("ITEM", T::Text),          campo("GRUPO_PAI", T::Integer),   campo("PECAS", T::Integer),
                campo("PESO", T::Number),        campo("PERCENTUAL", T::Number)};
    // Block numbers run on through the three levels: two families of one operation give blocks 1
    // and 2, the operation 3 and the whole run 4.
    int bloco = 0;
    auto adiciona = [&](const BalancoFamilia& b, const QString& nivel) {
        ++bloco;
        // The whole run has no operation of its own, so its process name stays empty and
        // tipoProcesso is not asked for one.
        const QString processo = b.operacao.isEmpty() ? QString() : tipoProcesso(b.operacao);
        const QString titulo =
            nivel == u"FAMILIA" ? QStringLiteral("%1 - Família %2 %3").arg(processo).arg(b.codigoFamilia).arg(b.nomeFamilia)
            : nivel == u"OPERACAO" ? QStringLiteral("%1 - Todas as famílias").arg(processo)
                                   : QStringLiteral("Toda a execução");
        // Line numbers start again at 1 in each block, so block and line number together identify
        // a row.
        int ordem = 0;
        auto linha = [&](const QString& sentido, const QString& item, const QVariant& grupoPai, const QVariant& pecas,
                         qint64 gramas) {
            r.rows.push_back({bloco, titulo, nivel, b.operacao.isEmpty() ? QVariant(QString()) : b.operacao,
                              processo, b.codigoFamilia, b.nomeFamilia, ++ordem, sentido, item, grupoPai, pecas,
                              kg(gramas), percentual(b, gramas)});
        };
        // Nulls that still carry the integer type, for lines where a piece count or a parent group
        // has no meaning. A zero would claim that something was counted.
        const QVariant semPecas{QMetaType::fromType<qlonglong>()};
        const QVariant semGrupo{QMetaType::fromType<qlonglong>()};
        linha(QStringLiteral("Entrada"), QStringLiteral("Matéria-prima"), semGrupo, b.entradaPecas, b.entradaGramas);
        linha(QStringLiteral("Entrada"), QStringLiteral("Sobra de períodos anteriores"), semGrupo, semPecas,
              b.sobraAnteriorGramas);
        linha(QStringLiteral("Saída"), QStringLiteral("Cortes"), semGrupo, b.cortesPecas, b.cortesGramas);
        // The by-products come in the order the balance holds them, so the number of lines varies
        // from block to block. Code 0 stands for no parent group: it prints as "sem grupo" and
        // leaves the group column null.
        for (const SubprodutoBalanco& s : b.subprodutos)
            linha(QStringLiteral("Saída"),
                  (s.foraDoRelatorio ? QStringLiteral("Fora do relatório: ") : QStringLiteral("Subproduto ")) +
                      (s.grupoPai == 0 ? QStringLiteral("sem grupo")
                                       : QStringLiteral("%1 %2").arg(s.grupoPai).arg(s.descricao)),
                  s.grupoPai == 0 ? semGrupo : QVariant(s.grupoPai), s.pecas, s.gramas);
        linha(QStringLiteral("Saída"), QStringLiteral("Condenação"), semGrupo, b.condenacaoPecas, b.condenacaoGramas);
        linha(QStringLiteral("Saída"), QStringLiteral("Sobra para períodos seguintes"), semGrupo, semPecas,
              b.sobraPeriodoGramas);
        // The loss is worked out from the other weights, not weighed, and is negative when more
        // came out than went in.
        linha(QStringLiteral("Perda"), QStringLiteral("Perda real"), semGrupo, semPecas, b.perdaGramas());
    };
    for (const BalancoFamilia& f : balanco.familias) adiciona(f, QStringLiteral("FAMILIA"));
    for (const BalancoFamilia& o : balanco.operacoes) adiciona(o, QStringLiteral("OPERACAO"));
    // A run without families gives no rows at all, just the field list, instead of a block of
    // zeros for the whole run.
    if (!balanco.familias.empty()) adiciona(balanco.execucao, QStringLiteral("EXECUCAO"));
    return r;
}

db::FetchedResult linhasVerificacoes(const std::vector<Verificacao>& verificacoes)
{
    using T = db::FieldType;
    db::FetchedResult r;
    r.fields = {campo("SEVERIDADE", T::Text),      campo("CODIGO", T::Text), campo("TEXTO", T::Text),
                campo("OPERACAO", T::Text),        campo("CODIGO_FAMILIA", T::Integer),
                campo("ORDENS", T::Text),          campo("LOTES", T::Text),  campo("PRODUTOS", T::Text)};
    // Values again follow the field order above. A finding with family 0 applies to no single
    // family, so its family code is written as null and not as 0.
    for (const Verificacao& v : verificacoes)
        r.rows.push_back({textoSeveridade(v.severidade), v.codigo, v.texto, v.operacao,
                          v.codigoFamilia == 0 ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(v.codigoFamilia),
                          lista(v.ordens), lista(v.lotes), v.produtos.join(QStringLiteral("; "))});
    return r;
}

}  // namespace zemor::desossa
