// On the demo plant's week every figure of the report that can be opened --
// each raw-material row, group and family total, each output product, group,
// parent group, the main products' type line and the family's output, and,
// read off the printed pages, each standard-yield and complementary group,
// by-products' line and output summary's total weight, and every count and
// weight printed from a column (the summary's sums among them) -- is
// explained by orders, lots and weighings that add up to it to the gram or
// the piece.
#include <gtest/gtest.h>

#include <QDate>
#include <QSet>

#include <cmath>

#include "zemor/desossa/bandas/elementos_saida.h"
#include "zemor/desossa/detalhe/figura_da_fonte.h"
#include "zemor/desossa/detalhe/origem_valor.h"
#include "zemor/desossa/execucao/execucao_relatorio.h"
#include "zemor/desossa/execucao/figuras_da_execucao.h"
#include "zemor/desossa/queries/consultas_relatorio.h"
#include "zemor/desossa/queries/ordens_producao.h"
#include "zemor/test/planta_demonstracao.h"

namespace zemor::test {
namespace {

using desossa::FiguraDetalhe;
using desossa::LadoFigura;
using desossa::NivelDetalhe;

qlonglong gramas(const QVariant& v) { return std::llround(v.toDouble() * 1000.0); }

// A printed weight's digits: its picture always prints three decimals.
qlonglong gramasImpressas(const QString& texto)
{
    QString digitos;
    for (const QChar c : texto)
        if (c.isDigit() || c == u'-') digitos += c;
    return digitos.toLongLong();
}

// Where a printed item stands, for a failure's trace.
std::string ondeImpresso(const report::PageItem& item, int pagina)
{
    return item.field.toStdString() + " page " + std::to_string(pagina + 1) + " band " +
           std::to_string(int(item.source.band)) + "/" + std::to_string(item.source.groupLevel);
}

// A printed column value must open on its own column, from records (not as a computed figure).
bool abreNaColuna(const std::optional<FiguraDetalhe>& figura, const report::PageItem& item, const QString& medida)
{
    if (!figura) {
        ADD_FAILURE() << "does not open: " << item.text.toStdString();
        return false;
    }
    EXPECT_EQ(figura->medida, medida);
    EXPECT_FALSE(figura->calculada());
    return true;
}

class OrigemValorTest : public PlantaDemonstracao {
protected:
    desossa::FiltrosRelatorio semanaDaPlanta(bool quebraLinhaAbate)
    {
        desossa::FiltrosRelatorio f = semana(1);
        f.quebraLinhaAbate = quebraLinhaAbate;
        return f;
    }

    // Every level of the figure adds up to `esperado` grams; the shares of the orders to 100 %.
    void confere(const desossa::FiltrosRelatorio& f, const FiguraDetalhe& figura, qlonglong esperado,
                 bool niveisProfundos)
    {
        SCOPED_TRACE(figura.descricao().toStdString());
        desossa::OrigemValor origem(f, figura);
        db::Query& ordens = origem.abre(NivelDetalhe::Ordens);
        EXPECT_EQ(desossa::somaEmGramas(ordens), esperado);
        if (esperado != 0) {
            EXPECT_GT(ordens.rowCount(), 0);
            double participacao = 0;
            for (int r = 0; r < ordens.rowCount(); ++r)
                participacao += ordens.valueAt(r, ordens.fieldIndex(QStringLiteral("PARTICIPACAO"))).toDouble();
            EXPECT_NEAR(participacao, 100.0, 0.001 * ordens.rowCount());
        }
        if (!niveisProfundos) return;
        EXPECT_EQ(desossa::somaEmGramas(origem.abre(NivelDetalhe::Lotes)), esperado);
        EXPECT_EQ(desossa::somaEmGramas(origem.abre(NivelDetalhe::Pesagens)), esperado);
        // One order alone: its lots add up to its own line.
        if (ordens.rowCount() > 0) {
            const qlonglong ordem = ordens.valueAt(0, ordens.fieldIndex(QStringLiteral("ORDEM"))).toLongLong();
            const qlonglong daOrdem = gramas(ordens.valueAt(0, ordens.fieldIndex(QStringLiteral("PESO"))));
            EXPECT_EQ(desossa::somaEmGramas(origem.abre(NivelDetalhe::Lotes, ordem)), daOrdem);
        }
    }

    // Read off the printed pages: each standard-yield and complementary
    // group's weight, each by-products' line and each output summary's total
    // weight opens as a computed figure and every level adds up to the printed
    // weight; every printed count or weight of a data set's column opens on
    // that column, and each of the summary's sums and of the raw material's
    // "Total Geral" (and the first of every other column and band) adds up to
    // the printed value at every level. Returns how many computed weights printed 0.
    int conferePaginas(bool quebraLinhaAbate)
    {
        desossa::ExecucaoRelatorio execucao;
        desossa::PedidoRelatorio pedido;
        pedido.filtros = semanaDaPlanta(quebraLinhaAbate);
        execucao.executa(pedido);
        const report::PageModel paginas = execucao.paginas();
        desossa::FigurasDaExecucao figuras(execucao, [&paginas]() -> const report::PageModel& { return paginas; });
        int grupos = 0, linhas = 0, totais = 0, zeros = 0;
        // The footers that print a computed weight: the counts beside it are a kind of their own below.
        QSet<QString> rodapesCalculados;
        const auto rodape = [](const report::PageItem& item) {
            return QString::number(item.source.dataSet) + u'/' + QString::number(item.source.row) + u'/' +
                   QString::number(item.source.groupLevel);
        };
        for (int p = 0; p < int(paginas.pages.size()); ++p)
            for (const char* nome : {"ppPesoGrupoPadrao", "ppPesoTotalTipo", "ppPesoTotalGeral"})
                for (const report::PageItem* item : paginas.find(p, QString::fromLatin1(nome))) {
                    if (item->text.isEmpty()) continue;
                    SCOPED_TRACE(std::string(nome) + " page " + std::to_string(p + 1));
                    const std::optional<FiguraDetalhe> figura = figuras.figura(*item);
                    if (!figura || !figura->calculada()) {
                        ADD_FAILURE() << "does not open as a computed figure";
                        continue;
                    }
                    const qlonglong impresso = gramasImpressas(item->text);
                    EXPECT_EQ(*figura->gramasCalculados, impresso) << item->text.toStdString();
                    rodapesCalculados.insert(rodape(*item));
                    confere(execucao.filtros(), *figura, impresso, true);
                    desossa::OrigemValor origem(execucao.filtros(), *figura);
                    EXPECT_GT(origem.abre(NivelDetalhe::Ordens).rowCount(), 0);
                    EXPECT_FALSE(origem.aviso().isEmpty());
                    const QString elemento = QString::fromLatin1(nome);
                    EXPECT_EQ(figura->totalGeral, elemento == QStringLiteral("ppPesoTotalGeral"));
                    ++(elemento == QStringLiteral("ppPesoGrupoPadrao") ? grupos
                       : elemento == QStringLiteral("ppPesoTotalTipo") ? linhas
                                                                       : totais);
                    zeros += impresso == 0;
                }

        // Every printed column value: the summary's and the family totals' all, of the rest the first of each kind.
        QSet<QString> vistos;
        QSet<QString> resumo, totaisMateriaPrima;
        int contagensAoLadoDeCalculado = 0;
        for (int p = 0; p < int(paginas.pages.size()); ++p)
            for (const report::PageItem& item : paginas.pages[size_t(p)].items) {
                if (!item.source.known() || item.text.isEmpty()) continue;
                const bool materiaPrima =
                    paginas.dataSets[size_t(item.source.dataSet)].pipeline == QStringLiteral("PipelineRelatorio");
                const std::optional<QString> medida =
                    desossa::medidaDaColuna(materiaPrima ? LadoFigura::MateriaPrima : LadoFigura::Saida, item.field);
                if (!medida) continue;
                SCOPED_TRACE(ondeImpresso(item, p));
                const std::optional<FiguraDetalhe> figura = figuras.figura(item);
                if (!abreNaColuna(figura, item, *medida)) continue;
                const bool doResumo = item.source.band == report::BandKind::Summary;
                const bool totalDaMateriaPrima = materiaPrima && item.source.band == report::BandKind::GroupFooter &&
                                                 item.source.groupLevel == 2;
                const QString tipo = QString::number(int(materiaPrima)) + u'/' + QString::number(int(item.source.band)) +
                                     u'/' + QString::number(item.source.groupLevel) + u'/' + item.field +
                                     (rodapesCalculados.contains(rodape(item)) ? QStringLiteral("/calculado") : QString());
                const QString chave = QString::number(item.source.dataSet) + u'/' +
                                      QString::number(item.source.row) + u'/' + tipo;
                if (doResumo || totalDaMateriaPrima) {
                    if (vistos.contains(chave)) continue;
                    (doResumo ? resumo : totaisMateriaPrima).insert(item.field);
                } else if (vistos.contains(tipo) || gramas(item.value) == 0) {
                    continue;
                }
                vistos.insert(chave);
                vistos.insert(tipo);
                contagensAoLadoDeCalculado += tipo.endsWith(QStringLiteral("/calculado"));
                confereMedida(execucao.filtros(), *figura, gramas(item.value));
            }
        execucao.fechaConsultas();
        EXPECT_GT(grupos, 0);
        EXPECT_GT(linhas, 0);
        EXPECT_GT(totais, 0);
        // Each sum of the summary and of the raw material's total was seen,
        // and the counts beside a computed weight.
        EXPECT_EQ(resumo.size(), 8);
        EXPECT_EQ(totaisMateriaPrima.size(), 3);
        EXPECT_GT(contagensAoLadoDeCalculado, 0);
        return zeros;
    }

    // Every level's column of the figure adds up to `esperado` (grams, or a
    // thousand times a count); the orders' shares of it to 100 %.
    void confereMedida(const desossa::FiltrosRelatorio& f, const FiguraDetalhe& figura, qlonglong esperado)
    {
        SCOPED_TRACE(figura.descricao().toStdString());
        desossa::OrigemValor origem(f, figura);
        db::Query& ordens = origem.abre(NivelDetalhe::Ordens);
        EXPECT_EQ(desossa::somaEmGramas(ordens, figura.medida), esperado);
        if (esperado != 0) {
            double participacao = 0;
            for (int r = 0; r < ordens.rowCount(); ++r)
                participacao += ordens.valueAt(r, ordens.fieldIndex(QStringLiteral("PARTICIPACAO"))).toDouble();
            EXPECT_NEAR(participacao, 100.0, 0.001 * ordens.rowCount());
        }
        EXPECT_EQ(desossa::somaEmGramas(origem.abre(NivelDetalhe::Lotes), figura.medida), esperado);
        EXPECT_EQ(desossa::somaEmGramas(origem.abre(NivelDetalhe::Pesagens), figura.medida), esperado);
    }

    void confereSemana(bool quebraLinhaAbate, bool padraoEntreCortes = false)
    {
        desossa::FiltrosRelatorio f = semanaDaPlanta(quebraLinhaAbate);
        desossa::PreparaOrdensProducao(f);
        desossa::ConsultasRelatorio consultas;
        consultas.abreRelatorio(f);
        db::Query& mp = consultas.Q_Relatorio();
        const auto valor = [&mp](const char* campo) { return mp.value(QString::fromLatin1(campo)); };

        QSet<QString> familias, grupos;
        int linhasMp = 0, linhasSaida = 0, comCondenacao = 0, comSobraAnterior = 0, comSobraPeriodo = 0;
        int tiposCortes = 0, comTipoSobreGrupoPadrao = 0;
        for (mp.first(); !mp.eof(); mp.next()) {
            FiguraDetalhe figura;
            figura.lado = LadoFigura::MateriaPrima;
            figura.codigoFamilia = valor("CODIGO_FAMILIA").toLongLong();
            figura.operacao = valor("OPERACAO").toString();
            // The family's total, once per family and operation.
            const QString familia = QString::number(figura.codigoFamilia) + u'/' + figura.operacao;
            if (!familias.contains(familia)) {
                familias.insert(familia);
                confere(f, figura, gramas(valor("PESO_TOTAL")), false);
            }
            // The raw-material group's footer sums the group's printed rows.
            FiguraDetalhe grupo = figura;
            grupo.grupoMateriaPrima = valor("GRUPO").toString();
            if (quebraLinhaAbate) grupo.idLinhaAbate = valor("ID_LINHA_ABATE").toLongLong();
            const QString chaveGrupo = familia + u'/' + *grupo.grupoMateriaPrima + u'/' +
                                       QString::number(grupo.idLinhaAbate.value_or(-1));
            if (!grupos.contains(chaveGrupo)) {
                grupos.insert(chaveGrupo);
                qlonglong soma = 0;
                for (int r = 0; r < mp.rowCount(); ++r)
                    if (mp.valueAt(r, mp.fieldIndex(QStringLiteral("CODIGO_FAMILIA"))) == valor("CODIGO_FAMILIA") &&
                        mp.valueAt(r, mp.fieldIndex(QStringLiteral("TIPO_PROCESSO"))) == valor("TIPO_PROCESSO") &&
                        mp.valueAt(r, mp.fieldIndex(QStringLiteral("GRUPO"))) == valor("GRUPO") &&
                        mp.valueAt(r, mp.fieldIndex(QStringLiteral("ID_LINHA_ABATE"))) == valor("ID_LINHA_ABATE"))
                        soma += gramas(mp.valueAt(r, mp.fieldIndex(QStringLiteral("PESO"))));
                confere(f, grupo, soma, false);
            }
            // The row itself, down to its weighings.
            FiguraDetalhe linha = grupo;
            linha.grupoMateriaPrima.reset();
            linha.codigoProduto = valor("CODIGO_PRODUTO").toLongLong();
            linha.procedencia = valor("PROCEDENCIA").toString();
            linha.classificacao = valor("CLASSIFICACAO").toString();
            linha.soEstaOperacao = true;
            confere(f, linha, gramas(valor("PESO")), true);
            ++linhasMp;
        }

        // Each family's output under each operation, as the report opens it.
        QSet<QString> saidas;
        for (mp.first(); !mp.eof(); mp.next()) {
            const QString chave = valor("CODIGO_FAMILIA").toString() + u'/' + valor("OPERACAO").toString();
            if (saidas.contains(chave)) continue;
            saidas.insert(chave);
            consultas.AbreSubRelatorio(f);
            db::Query& q = consultas.subRelatorioAtivo(f);
            const auto celula = [&q](int r, const char* campo) {
                return q.valueAt(r, q.fieldIndex(QString::fromLatin1(campo)));
            };
            FiguraDetalhe familia;
            familia.lado = LadoFigura::Saida;
            familia.codigoFamilia = valor("CODIGO_FAMILIA").toLongLong();
            familia.operacao = valor("OPERACAO").toString();
            if (q.rowCount() > 0) confere(f, familia, gramas(celula(0, "PESO_TOTAL_PRODUCAO")), false);
            QSet<qlonglong> gruposVistos, paisVistos;
            // The main products' type line, as its footer sums its rows: the
            // cuts' and real lines' weight, the produced and the condemned.
            qlonglong pesoCortes = 0, produzidoCortes = 0, condenadoCortes = 0;
            int ultimaDosCortes = -1;
            for (int r = 0; r < q.rowCount(); ++r) {
                if (celula(r, "TIPO").toString() != QStringLiteral("PRODUTO")) continue;
                pesoCortes += gramas(celula(r, "PESO"));
                produzidoCortes += gramas(celula(r, "PESO_PRODUZIDAS"));
                condenadoCortes += gramas(celula(r, "PESO_CONDENACAO"));
                ultimaDosCortes = r;
            }
            if (ultimaDosCortes >= 0) {
                // The footer prints on the type's last row; that row names the figure.
                report::ItemSource rodape;
                rodape.dataSet = 1;
                rodape.row = ultimaDosCortes;
                rodape.band = report::BandKind::GroupFooter;
                rodape.groupLevel = 0;
                const auto tipo = desossa::figuraDaFonte(
                    rodape, desossa::ConjuntoDaFonte{false, familia.codigoFamilia, familia.operacao, &q},
                    quebraLinhaAbate);
                ASSERT_TRUE(tipo.has_value());
                EXPECT_EQ(tipo->tipo, QStringLiteral("PRODUTO"));
                confere(f, *tipo, pesoCortes, false);
                desossa::OrigemValor origem(f, *tipo);
                db::Query& ordens = origem.abre(NivelDetalhe::Ordens);
                EXPECT_EQ(desossa::somaEmGramas(ordens, QStringLiteral("PESO_PRODUZIDO")), produzidoCortes);
                EXPECT_EQ(desossa::somaEmGramas(ordens, QStringLiteral("PESO_CONDENACAO")), condenadoCortes);
                comTipoSobreGrupoPadrao += celula(ultimaDosCortes, "ORDENA_GRUPO").toLongLong() != 0;
                ++tiposCortes;
            }
            for (int r = 0; r < q.rowCount(); ++r) {
                if (celula(r, "ORDENA_GRUPO").toLongLong() != 0) continue;  // standard groups: no weight of their own
                FiguraDetalhe produto = familia;
                produto.codigoProduto = celula(r, "CODIGO_PRODUTO").toLongLong();
                confere(f, produto, gramas(celula(r, "PESO")), true);
                {
                    desossa::OrigemValor origem(f, produto);
                    EXPECT_EQ(desossa::somaEmGramas(origem.abre(NivelDetalhe::Ordens),
                                                    QStringLiteral("PESO_CONDENACAO")),
                              gramas(celula(r, "PESO_CONDENACAO")));
                    EXPECT_EQ(desossa::somaEmGramas(origem.abre(NivelDetalhe::Ordens),
                                                    QStringLiteral("PESO_SOBRA_ANTERIOR")),
                              gramas(celula(r, "PESO_SOBRA_ANTERIOR")));
                }
                const qlonglong idGrupo = celula(r, "ID_GRUPO").toLongLong();
                if (idGrupo != 0 && !gruposVistos.contains(idGrupo)) {
                    gruposVistos.insert(idGrupo);
                    FiguraDetalhe grupo = familia;
                    grupo.idGrupo = idGrupo;
                    confere(f, grupo, gramas(celula(r, "PESO_TOTAL_GRUPO")), false);
                }
                const qlonglong pai = celula(r, "GRUPO_PAI").toLongLong();
                if (!celula(r, "GRUPO_PAI").isNull() && !paisVistos.contains(pai)) {
                    paisVistos.insert(pai);
                    FiguraDetalhe grupoPai = familia;
                    grupoPai.grupoPai = pai;
                    confere(f, grupoPai, gramas(celula(r, "PESO_TOTAL_GRUPO_PAI")), false);
                }
                ++linhasSaida;
                comCondenacao += celula(r, "PESO_CONDENACAO").toDouble() != 0;
                comSobraAnterior += celula(r, "PESO_SOBRA_ANTERIOR").toDouble() != 0;
                comSobraPeriodo += celula(r, "PESO_SOBRA_PERIODO").toDouble() != 0;
            }
        }
        consultas.fechaConsultas();
        EXPECT_GT(linhasMp, 10);
        EXPECT_GT(linhasSaida, 20);
        // The week has every kind of source, so each rule above was exercised.
        EXPECT_GT(comCondenacao, 0);
        EXPECT_GT(comSobraAnterior, 0);
        EXPECT_GT(comSobraPeriodo, 0);
        EXPECT_GT(tiposCortes, 0);
        if (padraoEntreCortes) {
            EXPECT_GT(comTipoSobreGrupoPadrao, 0);
        }
    }

    // A run broken by export sales order, read off its pages: every figure of
    // its output that opens adds up to what the page printed for it -- a
    // product row to its row, a footer to the rows it sums, a computed figure
    // to its printed weight. Every printed count or weight of a column opens on
    // that column; each of the summary's sums, and the first of every other
    // column and band (a row with and without a contract apart), adds up to
    // the printed value at every level.
    void confereContrato()
    {
        desossa::ExecucaoRelatorio execucao;
        desossa::PedidoRelatorio pedido;
        pedido.filtros = semanaDaPlanta(false);
        pedido.filtros.quebraContratoVendaExportacao = true;
        execucao.executa(pedido);
        const report::PageModel paginas = execucao.paginas();
        std::vector<db::FetchedResult> conjuntos;
        execucao.percorreConjuntos([&](const desossa::ConjuntoDados& c) { conjuntos.push_back(c.consulta.fetched()); });
        desossa::FigurasDaExecucao figuras(execucao, [&paginas]() -> const report::PageModel& { return paginas; });

        QSet<QString> vistas, origens, medidasVistas, resumo;
        int produtos = 0, comContrato = 0, rodapes = 0, calculadas = 0, totais = 0, contagens = 0;
        for (int p = 0; p < int(paginas.pages.size()); ++p)
            for (const report::PageItem& item : paginas.pages[size_t(p)].items) {
                const std::optional<FiguraDetalhe> figura = figuras.figura(item);
                const bool daSaida = item.source.known() && paginas.dataSets[size_t(item.source.dataSet)].pipeline !=
                                                                QStringLiteral("PipelineRelatorio");
                const std::optional<QString> medida =
                    daSaida ? desossa::medidaDaColuna(LadoFigura::Saida, item.field) : std::nullopt;
                if (medida && *medida != QStringLiteral("PESO") && !item.text.isEmpty()) {
                    SCOPED_TRACE(ondeImpresso(item, p));
                    if (!abreNaColuna(figura, item, *medida)) continue;
                    const bool doResumo = item.source.band == report::BandKind::Summary;
                    const QString tipo =
                        (doResumo ? QString::number(item.source.dataSet) : QString()) + u'/' +
                        QString::number(int(item.source.band)) + u'/' + QString::number(item.source.groupLevel) +
                        u'/' + item.field + u'/' +
                        QString::number(int(figura->referenciaContrato && !figura->referenciaContrato->isEmpty()));
                    if (medidasVistas.contains(tipo) || (!doResumo && gramas(item.value) == 0)) continue;
                    if (doResumo) resumo.insert(item.field);
                    medidasVistas.insert(tipo);
                    confereMedida(execucao.filtros(), *figura, gramas(item.value));
                    ++contagens;
                    continue;
                }
                if (!figura) continue;
                const report::ItemSource& fonte = item.source;
                const db::FetchedResult& d = conjuntos[size_t(paginas.dataSets[size_t(fonte.dataSet)].run) + 1];
                const auto celula = [&d](int r, const char* campo) {
                    for (int c = 0; c < int(d.fields.size()); ++c)
                        if (d.fields[size_t(c)].name.compare(QLatin1String(campo), Qt::CaseInsensitive) == 0)
                            return d.rows[size_t(r)][size_t(c)];
                    return QVariant();
                };
                if (figura->lado != LadoFigura::Saida) continue;
                EXPECT_TRUE(figura->contrato);
                // A computed figure: the weight its named element printed.
                if (figura->calculada()) {
                    const desossa::ElementosSaida& nomes = desossa::ElementosSaida::porContrato();
                    const bool impressoAqui = item.name == nomes.pesoGrupoPadrao || item.name == nomes.pesoTotalTipo ||
                                              item.name == nomes.pesoTotalGeral;
                    if (!impressoAqui || item.text.isEmpty()) continue;
                    SCOPED_TRACE(item.name.toStdString() + " page " + std::to_string(p + 1));
                    EXPECT_EQ(*figura->gramasCalculados, gramasImpressas(item.text)) << item.text.toStdString();
                    confere(execucao.filtros(), *figura, *figura->gramasCalculados, true);
                    ++(figura->totalGeral ? totais : calculadas);
                    continue;
                }
                const QString chave = QString::number(fonte.dataSet) + u'/' + QString::number(int(fonte.band)) + u'/' +
                                      QString::number(fonte.groupLevel) + u'/' + QString::number(fonte.row);
                if (vistas.contains(chave)) continue;
                vistas.insert(chave);
                if (fonte.band == report::BandKind::Detail) {
                    ASSERT_TRUE(figura->referenciaContrato.has_value());
                    EXPECT_EQ(*figura->referenciaContrato, celula(fonte.row, "NUMERO_REFERENCIA_FRIGORIFICO").toString());
                    confere(execucao.filtros(), *figura, gramas(celula(fonte.row, "PESO")), true);
                    desossa::OrigemValor origem(execucao.filtros(), *figura);
                    const db::Query& lotes = origem.abre(NivelDetalhe::Lotes);
                    for (int r = 0; r < lotes.rowCount(); ++r)
                        origens.insert(lotes.valueAt(r, lotes.fieldIndex(QStringLiteral("ORIGEM"))).toString());
                    ++produtos;
                    comContrato += !figura->referenciaContrato->isEmpty();
                    continue;
                }
                // A footer sums the rows of its group: those that share its
                // type, parent group and group as far as its level goes.
                const char* niveis[] = {"TIPO", "GRUPO_PAI", "GRUPO"};
                qlonglong soma = 0;
                for (int r = 0; r < int(d.rows.size()); ++r) {
                    bool doGrupo = true;
                    for (int n = 0; n <= fonte.groupLevel; ++n)
                        doGrupo = doGrupo && celula(r, niveis[n]) == celula(fonte.row, niveis[n]);
                    if (doGrupo) soma += gramas(celula(r, "PESO"));
                }
                confere(execucao.filtros(), *figura, soma, false);
                ++rodapes;
            }
        execucao.fechaConsultas();
        EXPECT_GT(produtos, 20);
        EXPECT_GT(comContrato, 0);
        EXPECT_GT(rodapes, 0);
        EXPECT_GT(calculadas, 0);
        EXPECT_GT(totais, 0);
        EXPECT_GT(contagens, 0);
        // The layout's summary prints four sums beside its "Peso Total": pieces, and the produced boxes, pieces, weight.
        EXPECT_EQ(resumo.size(), 4) << QStringList(resumo.begin(), resumo.end()).join(u' ').toStdString();
        // The week's contract rows draw on the sources the plain output has not.
        for (const char* origem : {"Produção", "Sobra do período", "Sobra anterior", "Condenação", "Entrada de estoque",
                                   "Entrada de estoque sem ordem", "Pesagem de produto"})
            EXPECT_TRUE(origens.contains(QString::fromUtf8(origem))) << origem;
    }
};

TEST_P(OrigemValorTest, EveryLevelOfEveryFigureOfTheDemoWeekAddsUpToIt)
{
    confereSemana(false);
    conferePaginas(false);
}

TEST_P(OrigemValorTest, ARunBrokenBySlaughterLineExplainsEachLinesRows) { confereSemana(true); }

TEST_P(OrigemValorTest, EveryFigureOfTheOutputBrokenBySalesOrderAddsUpToIt) { confereContrato(); }

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(OrigemValorTest);

// The standard groups filed among the main products, so that the main
// products' type line ends on a standard group's row and the by-products'
// line carries the standard groups of the other type.
class OrigemValorPadraoEntreCortesTest : public OrigemValorTest {
protected:
    void alteraPlanta() override
    {
        connection().exec(QStringLiteral("update zemor_pcp.grupo set tipo_grupo = 'P' "
                                         "where apuracao_rendimento in ('R', 'D')"));
    }
};

TEST_P(OrigemValorPadraoEntreCortesTest, TheMainProductsLineOpensWhenAStandardGroupEndsIt)
{
    confereSemana(false, true);
    conferePaginas(false);
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(OrigemValorPadraoEntreCortesTest);

// Each standard group under a parent group of its own (the demo files it with
// its complementary group, whose footer alone prints), at a standard yield of
// 90 %: the complement would be negative and prints 0.
class OrigemValorComplementoNegativoTest : public OrigemValorTest {
protected:
    void alteraPlanta() override
    {
        connection().exec(QStringLiteral("update zemor_ven.produto set rendimento_padrao = 90 where id_grupo in "
                                         "(select g.id_grupo from zemor_pcp.grupo g where g.apuracao_rendimento = 'R')"));
        connection().exec(QStringLiteral("update zemor_pcp.grupo set codigo_grupo = codigo_grupo + 1, "
                                         "rendimento_padrao = 90 where apuracao_rendimento = 'R'"));
    }
};

TEST_P(OrigemValorComplementoNegativoTest, AComplementSetToZeroOpensWithItsOrdersAtZero)
{
    EXPECT_GT(conferePaginas(false), 0);
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(OrigemValorComplementoNegativoTest);

}  // namespace
}  // namespace zemor::test
