/*
 * Opens the levels of a figure by running SQL statements and, where the rows need reworking,
 * reopening the query on changed rows. The statements are chosen when the object is built; abre()
 * then picks the path, and abreCom() closes, binds and opens a query with the values the statement
 * names. A computed figure leaves for abreCalculada() at the start of abre(). The output's
 * weighings are taken from the open lots, so lotes_ and ordemDosLotes_ must change together.
 * Totals are added in whole thousandths, which serves weights and counts alike.
 */
#include "zemor/desossa/detalhe/origem_valor.h"

#include <QDate>
#include <QLocale>
#include <QVariantMap>

#include <cmath>

#include "origem_valor_interno.h"
#include "zemor/desossa/queries/consultas_relatorio.h"

namespace zemor::desossa {

namespace {

// A computed figure is tested before the side, so it reads the family's input whatever its side
// says; the records it may include are read through a separate query.
QString recurso(const FiguraDetalhe& figura, NivelDetalhe nivel)
{
    const LadoFigura lado = figura.lado;
    if (figura.calculada())
        return nivel == NivelDetalhe::Ordens ? QStringLiteral("detalhe_entrada_ordens.sql")
                                             : QStringLiteral("detalhe_entrada_lotes.sql");
    if (lado == LadoFigura::Saida) return recursoRegistrosSaida(figura, nivel);
    switch (nivel) {
    case NivelDetalhe::Ordens: return QStringLiteral("detalhe_mp_ordens.sql");
    case NivelDetalhe::Lotes: return QStringLiteral("detalhe_mp_lotes.sql");
    case NivelDetalhe::Pesagens: break;
    }
    return QStringLiteral("detalhe_mp_pesagens.sql");
}

// Empty text, never null: a figure's empty classification is compared as ''.
QString texto(const std::optional<QString>& valor)
{
    // A selector that is not set and one holding a null string both come out as the same empty
    // text. Where that difference matters, valores() sends a flag next to the value.
    return valor && !valor->isNull() ? *valor : QStringLiteral("");
}

// Every value the drill-down statements may name; each statement takes those it names.
QVariantMap valores(const FiltrosRelatorio& filtros, const FiguraDetalhe& figura, qlonglong ordem)
{
    QVariantMap v;
    v[QStringLiteral("data_movimento")] = filtros.dataMovimento;
    v[QStringLiteral("data_movimento_final")] = filtros.dataMovimentoFinal;
    v[QStringLiteral("parametro_lote")] = filtros.numeroLote;
    v[QStringLiteral("codigo_empresa")] = filtros.codigoEmpresa;
    v[QStringLiteral("id_linha_producao")] = filtros.idLinhaProducao;
    v[QStringLiteral("id_tabela_pcp_mae")] = filtros.idTabelaPcpMae;
    v[QStringLiteral("ordem")] = ordem;
    v[QStringLiteral("produto_figura")] = figura.codigoProduto;
    if (figura.lado == LadoFigura::MateriaPrima) {
        // Here codigo_familia is the family the run was filtered by, and familia_figura the family
        // of the figure. The output branch binds the figure's own family under codigo_familia, so
        // the name means different things to the two sets of statements.
        v[QStringLiteral("codigo_familia")] = filtros.codigoFamilia;
        v[QStringLiteral("familia_figura")] = figura.codigoFamilia;
        v[QStringLiteral("operacao_figura")] = texto(figura.operacao);
        v[QStringLiteral("com_operacao")] = figura.soEstaOperacao ? 1 : 0;
        // Each optional selector goes as a flag and a value, which keeps "do not narrow" apart
        // from "narrow to none". An unset origin gives 0 and an empty text; an origin set to empty
        // text gives 1 and an empty text.
        v[QStringLiteral("com_procedencia")] = figura.procedencia ? 1 : 0;
        v[QStringLiteral("procedencia")] = texto(figura.procedencia);
        v[QStringLiteral("com_classificacao")] = figura.classificacao ? 1 : 0;
        v[QStringLiteral("classificacao")] = texto(figura.classificacao);
        v[QStringLiteral("com_grupo")] = figura.grupoMateriaPrima ? 1 : 0;
        v[QStringLiteral("grupo_figura")] = texto(figura.grupoMateriaPrima);
        v[QStringLiteral("com_linha_abate")] = figura.idLinhaAbate ? 1 : 0;
        v[QStringLiteral("id_linha_abate")] = figura.idLinhaAbate.value_or(0);
    } else {
        // The output covers the orders of its own family, as the report binds it.
        v[QStringLiteral("codigo_familia")] = figura.codigoFamilia;
        v[QStringLiteral("OPERACAO")] = texto(figura.operacao);
        v[QStringLiteral("id_grupo")] = figura.idGrupo;
        v[QStringLiteral("com_grupo_pai")] = figura.grupoPai ? 1 : 0;
        v[QStringLiteral("grupo_pai")] = figura.grupoPai.value_or(0);
        v[QStringLiteral("tipo_figura")] = texto(figura.tipo);
        // The by-products' line counts the records of ordinary groups only.
        v[QStringLiteral("so_grupos_comuns")] = figura.calculada() ? 1 : 0;
        // The output broken by sales order counts the lots of every store.
        v[QStringLiteral("todos_almoxarifados")] = figura.contrato ? 1 : 0;
        // One flag covers the reference and the client together, and it depends on the reference
        // alone: a client set without a reference leaves it at 0.
        v[QStringLiteral("com_contrato")] = figura.referenciaContrato ? 1 : 0;
        v[QStringLiteral("referencia_figura")] = texto(figura.referenciaContrato);
        v[QStringLiteral("cliente_figura")] = texto(figura.clienteContrato);
    }
    return v;
}

}  // namespace

// Computed figures also call this for the records they include, so the choice rests on the
// sales-order break and the level only, not on calculada().
QString recursoRegistrosSaida(const FiguraDetalhe& figura, NivelDetalhe nivel)
{
    // An output lot is weighed once: its weighing is the lot, read as Lotes.
    if (figura.contrato)
        return nivel == NivelDetalhe::Ordens ? QStringLiteral("detalhe_contrato_ordens.sql")
                                             : QStringLiteral("detalhe_contrato_lotes.sql");
    return nivel == NivelDetalhe::Ordens ? QStringLiteral("detalhe_saida_ordens.sql")
                                         : QStringLiteral("detalhe_saida_lotes.sql");
}

// One list serves every level: a caption is set only where the query has the column, and a column
// outside the list is left as it is. Rows put in with openOn() are captioned again by the callers,
// so a new reopening should do the same.
void rotulaDetalhe(db::Query& q)
{
    static const QList<std::pair<QString, QString>> rotulos{
        {QStringLiteral("ORDEM"), QStringLiteral("Ordem")},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
        {QStringLiteral("DATA"), QStringLiteral("Data")},
        {QStringLiteral("LINHA"), QStringLiteral("Linha")},
        {QStringLiteral("OPERACAO"), QStringLiteral("Operação")},
        {QStringLiteral("PECAS"), QStringLiteral("Peças")},
        {QStringLiteral("CAIXAS"), QStringLiteral("Caixas")},
        {QStringLiteral("PESO"), QStringLiteral("Peso (kg)")},
        {QStringLiteral("PARTICIPACAO"), QStringLiteral("Participação (%)")},
        {QStringLiteral("PESO_PRODUZIDO"), QStringLiteral("Produzido (kg)")},
        {QStringLiteral("PESO_SOBRA_PERIODO"), QStringLiteral("Sobra Período (kg)")},
        {QStringLiteral("PESO_SOBRA_ANTERIOR"), QStringLiteral("Sobra Anterior (kg)")},
        {QStringLiteral("PESO_CONDENACAO"), QStringLiteral("Condenação (kg)")},
        {QStringLiteral("ORIGEM"), QStringLiteral("Origem")},
        {QStringLiteral("LOTE"), QStringLiteral("Lote")},
        {QStringLiteral("PRODUTO"), QStringLiteral("Produto")},
        {QStringLiteral("PESAGEM"), QStringLiteral("Pesagem")},
        {QStringLiteral("DATA_HORA"), QStringLiteral("Data/Hora")},
        {QStringLiteral("PRIMEIRA_PESAGEM"), QStringLiteral("Primeira Pesagem")},
        {QStringLiteral("ULTIMA_PESAGEM"), QStringLiteral("Última Pesagem")},
        {QStringLiteral("PESO_BRUTO"), QStringLiteral("Bruto (kg)")},
        {QStringLiteral("PESO_RETORNO"), QStringLiteral("Retorno (kg)")},
        {QStringLiteral("PECAS_ENTRADA"), QStringLiteral("Peças Entrada")},
        {QStringLiteral("PESO_ENTRADA"), QStringLiteral("Entrada (kg)")},
        {QStringLiteral("PESO_PESADO"), QStringLiteral("Pesado (kg)")},
        {QStringLiteral("PESO_RATEADO"), QStringLiteral("Rateado (kg)")},
        {QStringLiteral("CAIXAS_PRODUZIDAS"), QStringLiteral("Caixas Produzidas")},
        {QStringLiteral("PECAS_PRODUZIDAS"), QStringLiteral("Peças Produzidas")},
        {QStringLiteral("PECAS_SOBRA_PERIODO"), QStringLiteral("Sobra Período (pç)")},
        {QStringLiteral("PECAS_SOBRA_ANTERIOR"), QStringLiteral("Sobra Anterior (pç)")},
        {QStringLiteral("PECAS_CONDENACAO"), QStringLiteral("Condenação (pç)")},
        {QStringLiteral("PECAS_PROD_COND"), QStringLiteral("Prod+Cond (pç)")},
        {QStringLiteral("PESO_PROD_COND"), QStringLiteral("Prod+Cond (kg)")},
    };
    for (const auto& [campo, rotulo] : rotulos)
        if (q.fieldIndex(campo) >= 0) q.setDisplayLabel(campo, rotulo);
}

// Names the family and operation first and then just the selectors that are set. An output figure
// of family 100, operation P, product 1001, measured in PECAS reads "Família 100, operação P,
// produto 1001, pecas"; the usual PESO is not mentioned.
QString FiguraDetalhe::descricao() const
{
    QStringList partes{QStringLiteral("Família %1").arg(codigoFamilia),
                       QStringLiteral("operação %1").arg(operacao)};
    if (lado == LadoFigura::MateriaPrima) partes << QStringLiteral("matéria-prima");
    if (codigoProduto != 0) partes << QStringLiteral("produto %1").arg(codigoProduto);
    if (procedencia) partes << *procedencia;
    if (classificacao && !classificacao->isEmpty()) partes << *classificacao;
    if (grupoMateriaPrima) partes << QStringLiteral("grupo %1").arg(*grupoMateriaPrima);
    if (idGrupo != 0) partes << QStringLiteral("grupo (id %1)").arg(idGrupo);
    if (idGrupoCalculado != 0) partes << QStringLiteral("grupo padrão (id %1)").arg(idGrupoCalculado);
    if (grupoPai) partes << QStringLiteral("grupo pai %1").arg(*grupoPai);
    if (!tipo.isEmpty()) partes << tipo;
    if (contrato) partes << QStringLiteral("por contrato");
    if (referenciaContrato)
        partes << QStringLiteral("contrato \"%1\" / \"%2\"").arg(*referenciaContrato, texto(clienteContrato));
    if (totalGeral) partes << QStringLiteral("total geral");
    if (medida != QStringLiteral("PESO")) partes << medida.toLower();
    if (calculada()) partes << QStringLiteral("valor calculado");
    return partes.join(QStringLiteral(", "));
}

OrigemValor::OrigemValor(const FiltrosRelatorio& filtros, const FiguraDetalhe& figura, const QString& nomeBanco)
    : filtros_(filtros), figura_(figura), ordens_(nomeBanco), lotes_(nomeBanco), pesagens_(nomeBanco),
      registros_(nomeBanco)
{
    // Only the SQL texts are set here; preparing and reading wait for abre(). registros_ gets its
    // text in abreCalculada(), as just the computed figures with records of their own use it.
    ordens_.setSql(textoSql(recurso(figura_, NivelDetalhe::Ordens)));
    lotes_.setSql(textoSql(recurso(figura_, NivelDetalhe::Lotes)));
    pesagens_.setSql(textoSql(recurso(figura_, NivelDetalhe::Pesagens)));
}

db::Query& OrigemValor::consulta(NivelDetalhe nivel)
{
    switch (nivel) {
    case NivelDetalhe::Ordens: return ordens_;
    case NivelDetalhe::Lotes: return lotes_;
    case NivelDetalhe::Pesagens: break;
    }
    return pesagens_;
}

// The query returned belongs to this object, and opening the same level again replaces its rows,
// so a caller that needs the old ones must copy them first. Asking for the output's weighings can
// also reopen the lots, when those held are for another order.
db::Query& OrigemValor::abre(NivelDetalhe nivel, qlonglong ordem)
{
    if (figura_.calculada()) return abreCalculada(nivel, ordem);
    // An output lot is weighed once: its weighings are its lots' rows, read once.
    if (figura_.lado == LadoFigura::Saida && nivel == NivelDetalhe::Pesagens) {
        pesagens_.close();
        // Going back through abre() opens the lots and records their order in one step. Without
        // the comparison, the weighings of one order could show the lots of the order opened
        // before it.
        if (!lotes_.isOpen() || ordemDosLotes_ != ordem) abre(NivelDetalhe::Lotes, ordem);
        pesagens_.openOn(lotes_.fetched());
        rotulaDetalhe(pesagens_);
        return pesagens_;
    }
    db::Query& q = consulta(nivel);
    abreCom(q, ordem);
    if (&q == &lotes_) ordemDosLotes_ = ordem;
    // This runs once the rows are open, because the new shares are computed from the fetched
    // column. For PESO the statement's own shares stand.
    if (&q == &ordens_ && figura_.medida != QStringLiteral("PESO")) participacaoNaMedida();
    return q;
}

// The statements give each order's share of the net weight; a figure of
// another column is shared by that column.
void OrigemValor::participacaoNaMedida()
{
    db::FetchedResult r = ordens_.fetched();
    int cMedida = -1, cParticipacao = -1;
    for (int c = 0; c < int(r.fields.size()); ++c) {
        if (r.fields[size_t(c)].name.compare(figura_.medida, Qt::CaseInsensitive) == 0) cMedida = c;
        if (r.fields[size_t(c)].name.compare(QLatin1String("PARTICIPACAO"), Qt::CaseInsensitive) == 0)
            cParticipacao = c;
    }
    // If either column is missing, the rows stay as the statement gave them.
    if (cMedida < 0 || cParticipacao < 0) return;
    // The total comes from the rows just opened, so a level narrowed to one order shows 100% for
    // it. It has to be read before ordens_ is closed below.
    const qlonglong total = somaEmGramas(ordens_, figura_.medida);
    for (auto& linha : r.rows) {
        const double parte = double(std::llround(linha[size_t(cMedida)].toDouble() * 1000.0));
        // Both sides are in thousandths, so the scale cancels out for counts as well: 3 pieces of
        // 12 give round(3000 * 100000 / 12000) / 1000 = 25.0. A total of 0 gives 0 instead of a
        // division by zero.
        linha[size_t(cParticipacao)] = total == 0 ? 0.0 : std::round(parte * 100000.0 / double(total)) / 1000.0;
    }
    ordens_.close();
    ordens_.openOn(std::move(r));
    rotulaDetalhe(ordens_);
}

void OrigemValor::abreCom(db::Query& q, qlonglong ordem)
{
    // The query may still be open for another order, so it is closed before new values are bound.
    // It is prepared only once and then reused for each order.
    q.close();
    if (!q.prepared()) q.prepare();
    const QVariantMap v = valores(filtros_, figura_, ordem);
    // Goes by the names the statement declares, so valores() may hold more than one statement
    // uses. Case is ignored, which lets OPERACAO match operacao. A name valores() lacks gets no
    // value here, so a new parameter in a statement needs an entry there too.
    for (const QString& nome : q.paramNames()) {
        for (auto it = v.cbegin(); it != v.cend(); ++it) {
            if (it.key().compare(nome, Qt::CaseInsensitive) != 0) continue;
            if (it.value().typeId() == QMetaType::QDate)
                q.bindDate(nome, it.value().toDate());
            else
                q.bind(nome, it.value());
            break;
        }
    }
    q.open();
    rotulaDetalhe(q);
}

QString totalDaMedida(const db::Query& consulta, const FiguraDetalhe& figura)
{
    // The sum comes in thousandths of the column's unit: 1234567 prints as 1234.567 kg, and 12
    // boxes arrive as 12000 and are divided back to 12. The separators follow the default QLocale.
    const qlonglong milesimos = somaEmGramas(consulta, figura.medida);
    if (!figura.contagem()) return QStringLiteral("%1 kg").arg(QLocale().toString(milesimos / 1000.0, 'f', 3));
    const QString unidade =
        figura.medida.startsWith(QLatin1String("CAIXAS")) ? QStringLiteral("caixas") : QStringLiteral("peças");
    return QStringLiteral("%1 %2").arg(QLocale().toString(qlonglong(std::llround(milesimos / 1000.0))), unidade);
}

qlonglong somaEmGramas(const db::Query& consulta, const QString& coluna)
{
    const int campo = consulta.fieldIndex(coluna);
    qlonglong gramas = 0;
    // Each row is rounded before it is added, so binary fractions do not build up: ten rows of 0.1
    // kg give exactly 1000. An empty level gives 0. The column must be one the query has.
    for (int r = 0; r < consulta.rowCount(); ++r)
        gramas += std::llround(consulta.valueAt(r, campo).toDouble() * 1000.0);
    return gramas;
}

}  // namespace zemor::desossa
