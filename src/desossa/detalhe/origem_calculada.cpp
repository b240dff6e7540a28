// The levels of a figure the band calculation computes (see origem_valor.h).
#include <algorithm>
#include <cmath>

#include "origem_valor_interno.h"
#include "zemor/desossa/detalhe/origem_valor.h"
#include "zemor/desossa/detalhe/rateio.h"
#include "zemor/desossa/queries/consultas_relatorio.h"

namespace zemor::desossa {

namespace {

qlonglong gramas(const QVariant& v) { return std::llround(v.toDouble() * 1000.0); }
QVariant kg(qlonglong g) { return double(g) / 1000.0; }

// Finds a field by name, ignoring case, or gives -1. Apart from acrescenta(), the callers index
// rows with the result directly, so the columns they name must be in the result they read.
int campo(const db::FetchedResult& r, const char* nome)
{
    for (size_t i = 0; i < r.fields.size(); ++i)
        if (r.fields[i].name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

// The rows of `outro` in the fields of `r`, matched by name; a field `outro` lacks stays null.
void acrescenta(db::FetchedResult& r, const db::FetchedResult& outro)
{
    std::vector<int> de;
    // For each field of `r`, the position of its namesake in `outro`, worked out once for all
    // rows. A -1 leaves the new cell as the null QVariant it was built with.
    for (const db::FieldInfo& f : r.fields) de.push_back(campo(outro, f.name.toLatin1().constData()));
    for (const auto& linha : outro.rows) {
        std::vector<QVariant> nova(r.fields.size());
        for (size_t c = 0; c < de.size(); ++c)
            if (de[c] >= 0) nova[c] = linha[size_t(de[c])];
        r.rows.push_back(std::move(nova));
    }
}

// Tests the type alone, which a figure made up of records can carry too, so it tells a computed
// line only where the figure is already known to be computed.
bool linhaSubProdutos(const FiguraDetalhe& f) { return f.tipo == QStringLiteral("SUB-PRODUTO"); }
// A computed figure that also counts records of its own.
bool comRegistros(const FiguraDetalhe& f) { return linhaSubProdutos(f) || f.totalGeral; }

}  // namespace

// The two flags read at the end are set while levels are opened: semBase_ by the orders' split,
// pesagensIncompletas_ by the weighings. Called earlier, the text lacks those sentences, so a
// caller showing it should ask again after opening a level.
QString OrigemValor::aviso() const
{
    if (!figura_.calculada()) return {};
    QString texto =
        figura_.totalGeral
            ? QStringLiteral("Valor calculado: a produção pesada nos grupos comuns mais os grupos padrão e "
                             "complementares, que não são pesados; essa parte é rateada entre as ordens "
                             "pelo peso de entrada de cada uma.")
        : linhaSubProdutos(figura_)
            ? QStringLiteral("Valor calculado: o pesado nos grupos de subproduto mais os grupos padrão e "
                             "complementares, que não são pesados; essa parte é rateada entre as ordens "
                             "pelo peso de entrada de cada uma.")
            : QStringLiteral("Valor calculado, não pesado: o grupo padrão aplica seu rendimento ao peso de "
                             "entrada da família, o complementar fica com a entrada que a produção e os grupos "
                             "padrão não explicam; o valor é rateado entre as ordens pelo peso de entrada de "
                             "cada uma.");
    texto += QStringLiteral(" Lotes (por lote lido, como a execução guarda a entrada) e pesagens: a "
                            "matéria-prima de que a parte é calculada, seu peso em \"Entrada\" e sua parcela "
                            "em \"Peso\".");
    if (*figura_.gramasCalculados == 0)
        texto += QStringLiteral(" O valor impresso é 0 (um complemento negativo é impresso como 0): as ordens "
                                "aparecem com 0.");
    if (pesagensIncompletas_)
        texto += QStringLiteral(" Há ordens com parte calculada e nenhuma pesagem de matéria-prima lida: as "
                                "pesagens não somam o valor impresso.");
    if (semBase_)
        texto += QStringLiteral(" A família não tem peso de entrada: a parte calculada não pôde ser rateada e os "
                                "níveis não somam o valor impresso.");
    return texto;
}

void OrigemValor::usaRateioDe(const OrigemValor& outra)
{
    // Without orders read in `outra` there is nothing to take over, and this object computes its
    // own split when the lots first need it. Nothing here compares the two figures; the caller
    // must pass the same one.
    if (!outra.partesLidas_) return;
    partes_ = outra.partes_;
    semBase_ = outra.semBase_;
    partesLidas_ = true;
}

// Takes the recorded grams off the printed figure and splits the rest over the orders by input
// weight. With 100,000 g printed and 40,000 g recorded, 60,000 g is split: orders with inputs of
// 1,000 kg and 3,000 kg get 15,000 g and 45,000 g, each on top of its own records.
db::FetchedResult OrigemValor::ordensCalculadas()
{
    db::Query entradas(ordens_.databaseName());
    entradas.setSql(textoSql(QStringLiteral("detalhe_entrada_ordens.sql")));
    // Order 0 reads every order of the family, even when the caller wants just one, because each
    // share depends on the input of all of them.
    abreCom(entradas, 0);
    db::FetchedResult r = entradas.fetched();
    const int cOrdem = campo(r, "ORDEM"), cEntrada = campo(r, "PESO_ENTRADA"), cPesado = campo(r, "PESO_PESADO"),
              cRateado = campo(r, "PESO_RATEADO"), cPeso = campo(r, "PESO"), cParticipacao = campo(r, "PARTICIPACAO"),
              cData = campo(r, "DATA");
    std::map<qlonglong, qlonglong> pesados;
    qlonglong totalPesado = 0;
    if (comRegistros(figura_)) {
        db::Query registros(ordens_.databaseName());
        registros.setSql(textoSql(recursoRegistrosSaida(figura_, NivelDetalhe::Ordens)));
        abreCom(registros, 0);
        db::FetchedResult lidos = registros.fetched();
        const int cOrdemLida = campo(lidos, "ORDEM"), cPesoLido = campo(lidos, "PESO");
        db::FetchedResult novas{lidos.fields, {}};
        for (const auto& linha : lidos.rows) {
            const qlonglong ordem = linha[size_t(cOrdemLida)].toLongLong();
            pesados[ordem] += gramas(linha[size_t(cPesoLido)]);
            totalPesado += gramas(linha[size_t(cPesoLido)]);
            // An order that already has an input row keeps it and receives its recorded weight
            // through `pesados`. Only an order without one is carried over as a new row; otherwise
            // it would be listed twice and split over twice.
            const bool temEntrada = std::any_of(r.rows.begin(), r.rows.end(), [&](const std::vector<QVariant>& l) {
                return l[size_t(cOrdem)].toLongLong() == ordem;
            });
            if (!temEntrada) novas.rows.push_back(linha);
        }
        // Orders with by-products and no input: their records, no share.
        const size_t antes = r.rows.size();
        acrescenta(r, novas);
        // A zero input weight gives these orders no part of the split, while their recorded weight
        // still reaches PESO below.
        for (size_t i = antes; i < r.rows.size(); ++i) r.rows[i][size_t(cEntrada)] = 0.0;
        // Sorts the added orders in among the others by date, then by order number. This has to
        // happen before `pesos` is filled, because the parts rateia() returns are matched to the
        // rows by position.
        std::stable_sort(r.rows.begin(), r.rows.end(), [&](const auto& a, const auto& b) {
            const QDateTime da = a[size_t(cData)].toDateTime(), db = b[size_t(cData)].toDateTime();
            return da != db ? da < db : a[size_t(cOrdem)].toLongLong() < b[size_t(cOrdem)].toLongLong();
        });
    }

    const qlonglong figura = *figura_.gramasCalculados;
    // The part of the figure the records do not explain; it is negative when the records weigh
    // more than the printed figure.
    const qlonglong calculado = figura - totalPesado;
    std::vector<qlonglong> pesos;
    for (const auto& linha : r.rows) pesos.push_back(gramas(linha[size_t(cEntrada)]));
    const std::optional<std::vector<qlonglong>> rateio = rateia(calculado, pesos);
    // A remainder of 0 needs no input to split by, so only a nonzero one left unsplit sets the
    // flag. In that case each order's part is 0 and its PESO shows the recorded weight alone.
    semBase_ = !rateio && calculado != 0;
    partes_.clear();
    for (size_t i = 0; i < r.rows.size(); ++i) {
        auto& linha = r.rows[i];
        const qlonglong ordem = linha[size_t(cOrdem)].toLongLong();
        const Parte parte{pesados[ordem], rateio ? (*rateio)[i] : 0};
        partes_[ordem] = parte;
        const qlonglong peso = parte.pesado + parte.rateado;
        linha[size_t(cPesado)] = kg(parte.pesado);
        linha[size_t(cRateado)] = kg(parte.rateado);
        linha[size_t(cPeso)] = kg(peso);
        // A percentage with three decimals: 15,000 g of a 60,000 g figure gives round(25000) /
        // 1000 = 25.0. A printed figure of 0 gives 0 instead of a division by zero.
        linha[size_t(cParticipacao)] = figura == 0 ? 0.0 : std::round(double(peso) * 100000.0 / double(figura)) / 1000.0;
    }
    partesLidas_ = true;
    return r;
}

db::Query& OrigemValor::abreCalculada(NivelDetalhe nivel, qlonglong ordem)
{
    if (nivel == NivelDetalhe::Ordens) {
        db::FetchedResult r = ordensCalculadas();
        // The rows are narrowed after the split, so the chosen order keeps the part it has among
        // all the orders. Splitting over that order alone would hand it the whole computed figure.
        if (ordem != 0) {
            const int cOrdem = campo(r, "ORDEM");
            std::erase_if(r.rows, [&](const std::vector<QVariant>& l) { return l[size_t(cOrdem)].toLongLong() != ordem; });
        }
        ordens_.close();
        ordens_.openOn(std::move(r));
        rotulaDetalhe(ordens_);
        return ordens_;
    }
    if (nivel == NivelDetalhe::Pesagens) return abrePesagensCalculadas(ordem);
    // Called for partes_ only; the rows it returns are not needed here. It is skipped when an
    // earlier opening or usaRateioDe() has already supplied the split.
    if (!partesLidas_) ordensCalculadas();
    abreCom(lotes_, ordem);
    db::FetchedResult r = lotes_.fetched();
    const int cOrdem = campo(r, "ORDEM"), cEntrada = campo(r, "PESO_ENTRADA"), cPeso = campo(r, "PESO");
    // Each order's share over its lots, by their net weight.
    std::map<qlonglong, std::vector<size_t>> linhasDaOrdem;
    // Groups row positions rather than rows, so each part can be written back in place without
    // disturbing the order of the rows.
    for (size_t i = 0; i < r.rows.size(); ++i) linhasDaOrdem[r.rows[i][size_t(cOrdem)].toLongLong()].push_back(i);
    for (const auto& [o, linhas] : linhasDaOrdem) {
        std::vector<qlonglong> pesos;
        for (const size_t i : linhas) pesos.push_back(gramas(r.rows[i][size_t(cEntrada)]));
        const auto parte = partes_.find(o);
        // An order's 15,000 g over lots of 200 kg and 300 kg becomes 6,000 g and 9,000 g. An order
        // missing from partes_ splits 0 g, and lots whose weights add up to nothing give no split;
        // either way PESO is set to 0.
        const std::optional<std::vector<qlonglong>> rateio =
            rateia(parte == partes_.end() ? 0 : parte->second.rateado, pesos);
        for (size_t k = 0; k < linhas.size(); ++k) r.rows[linhas[k]][size_t(cPeso)] = kg(rateio ? (*rateio)[k] : 0);
    }
    if (comRegistros(figura_)) {
        registros_.setSql(textoSql(recursoRegistrosSaida(figura_, NivelDetalhe::Lotes)));
        abreCom(registros_, ordem);
        db::FetchedResult pesados = registros_.fetched();
        registros_.close();
        // The records go in first and the raw-material lots after them. The stable sort by order
        // keeps that sequence within each order.
        db::FetchedResult juntos{r.fields, {}};
        acrescenta(juntos, pesados);
        for (auto& linha : r.rows) juntos.rows.push_back(std::move(linha));
        std::stable_sort(juntos.rows.begin(), juntos.rows.end(), [&](const auto& a, const auto& b) {
            return a[size_t(cOrdem)].toLongLong() < b[size_t(cOrdem)].toLongLong();
        });
        r = std::move(juntos);
    }
    lotes_.close();
    lotes_.openOn(std::move(r));
    rotulaDetalhe(lotes_);
    // Kept so that abrePesagensCalculadas() can tell whether the open lots belong to the order it
    // was asked for.
    ordemDosLotes_ = ordem;
    return lotes_;
}

// Each weighing of the raw material the share is computed from (the family's
// rows under this operation, read as the raw-material figures are), in the
// lots' shape, with its part of its order's share; the by-products' records
// follow as at the lots level.
db::Query& OrigemValor::abrePesagensCalculadas(qlonglong ordem)
{
    // The weighings build on the lots level: it supplies the fields, the records to list again
    // and, by filling partes_, the split. Lots already open for the same order are reused.
    if (!lotes_.isOpen() || ordemDosLotes_ != ordem) abreCalculada(NivelDetalhe::Lotes, ordem);
    db::FetchedResult r{lotes_.fetched().fields, {}};
    db::FieldInfo pesagem;
    pesagem.name = pesagem.displayLabel = QStringLiteral("PESAGEM");
    pesagem.type = r.fields[size_t(campo(r, "LOTE"))].type;
    // Inserted before the column positions are looked up, since it moves every field after the
    // first one place to the right.
    r.fields.insert(r.fields.begin() + 1, pesagem);
    const int cOrdem = campo(r, "ORDEM"), cOrigem = campo(r, "ORIGEM"), cCaixas = campo(r, "CAIXAS"),
              cPecas = campo(r, "PECAS"), cPeso = campo(r, "PESO"), cEntrada = campo(r, "PESO_ENTRADA"),
              cCondenacao = campo(r, "PESO_CONDENACAO");

    // A raw-material figure for the same family and operation. It has no computed weight, so its
    // abre() reads plain records and does not come back into this method.
    FiguraDetalhe materiaPrima;
    materiaPrima.lado = LadoFigura::MateriaPrima;
    materiaPrima.codigoFamilia = figura_.codigoFamilia;
    materiaPrima.operacao = figura_.operacao;
    materiaPrima.soEstaOperacao = true;
    OrigemValor daMateriaPrima(filtros_, materiaPrima, ordens_.databaseName());
    const db::FetchedResult pesagens = daMateriaPrima.abre(NivelDetalhe::Pesagens, ordem).fetched();
    const size_t antes = r.rows.size();
    acrescenta(r, pesagens);  // PESO arrives as the weighing's net weight
    std::map<qlonglong, std::vector<size_t>> linhasDaOrdem;
    for (size_t i = antes; i < r.rows.size(); ++i) {
        auto& linha = r.rows[i];
        linha[size_t(cOrigem)] = QStringLiteral("Matéria-prima (rateio)");
        linha[size_t(cCaixas)] = 1;
        linha[size_t(cPecas)] = 1;
        linha[size_t(cCondenacao)] = 0.0;
        // The net weight has to be copied to PESO_ENTRADA before PESO is cleared, as it is the
        // weight the order's part is split by further down.
        linha[size_t(cEntrada)] = linha[size_t(cPeso)];
        linha[size_t(cPeso)] = 0.0;  // an order outside the split has no part
        linhasDaOrdem[linha[size_t(cOrdem)].toLongLong()].push_back(i);
    }
    pesagensIncompletas_ = false;
    // Goes through the orders of the split rather than the weighings found, so an order that has a
    // part but no weighing is noticed.
    for (const auto& [o, parte] : partes_) {
        if (ordem != 0 && o != ordem) continue;
        const auto linhas = linhasDaOrdem.find(o);
        std::vector<qlonglong> pesos;
        if (linhas != linhasDaOrdem.end())
            for (const size_t i : linhas->second) pesos.push_back(gramas(r.rows[i][size_t(cEntrada)]));
        const std::optional<std::vector<qlonglong>> rateio = rateia(parte.rateado, pesos);
        // An order without weighings leaves `pesos` empty, which gives nothing to split by, so it
        // ends here and the loop below runs only where `linhas` points at rows. The flag is raised
        // only if grams were left without a place; a part of 0 loses nothing.
        if (!rateio) {
            pesagensIncompletas_ = pesagensIncompletas_ || parte.rateado != 0;
            continue;
        }
        for (size_t k = 0; k < linhas->second.size(); ++k) r.rows[linhas->second[k]][size_t(cPeso)] = kg((*rateio)[k]);
    }
    // The by-products' records: a lot is weighed once, so they stand as at the lots level.
    db::FetchedResult lidos = lotes_.fetched();
    const int cOrigemLida = campo(lidos, "ORIGEM");
    // Drops the raw-material lots, because the weighings read above take their place. The text
    // must match the ORIGEM those lots carry; otherwise they would stay beside their own weighings
    // and the order's part would count twice in PESO.
    std::erase_if(lidos.rows, [&](const std::vector<QVariant>& l) {
        return l[size_t(cOrigemLida)].toString() == QStringLiteral("Matéria-prima (rateio)");
    });
    db::FetchedResult juntos{r.fields, {}};
    acrescenta(juntos, lidos);
    for (size_t i = antes; i < r.rows.size(); ++i) juntos.rows.push_back(std::move(r.rows[i]));
    std::stable_sort(juntos.rows.begin(), juntos.rows.end(), [&](const auto& a, const auto& b) {
        return a[size_t(cOrdem)].toLongLong() < b[size_t(cOrdem)].toLongLong();
    });
    pesagens_.close();
    pesagens_.openOn(std::move(juntos));
    rotulaDetalhe(pesagens_);
    return pesagens_;
}

}  // namespace zemor::desossa
