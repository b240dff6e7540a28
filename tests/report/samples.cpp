/*
 * Builds the two sample reports from JSON layouts, rows held in memory and handlers that record
 * what happens during a fill. The sales constructor generates its rows and keeps exact totals
 * beside them, so that tests can compare the report's sums with integers. Its region header
 * handler reloads the summary rows from the current sales row, so the summary is right only once
 * that handler has run. The handlers capture the sample's address, so a sample must stay where it
 * was constructed.
 */
#include "samples.h"

#include <QDate>

namespace zemor::report::test {

// REPORT_TEST_DIR has to be a string literal, because it is joined to the folder name at compile
// time.
QString layoutPath(const QString& name)
{
    return QStringLiteral(REPORT_TEST_DIR "/layouts/") + name;
}

FillOptions pinnedOptions()
{
    FillOptions o;
    o.formats = zemor::numbers::FormatSettings::brazilian();
    o.printTime = QDateTime(QDate(2024, 3, 15), QTime(14, 30));
    return o;
}

namespace {

// A region without an entry gets an empty list and so no summary rows. Sul adds up to 300.125 + 50
// + 10.001 = 360.126.
const QMap<QString, QList<QPair<QString, double>>> kSummaryByRegion{
    {QStringLiteral("Norte"), {{QStringLiteral("Cortes"), 100.5}, {QStringLiteral("Miúdos"), 20.25}}},
    {QStringLiteral("Sul"),
     {{QStringLiteral("Cortes"), 300.125}, {QStringLiteral("Osso"), 50.0}, {QStringLiteral("Sebo"), 10.001}}},
};

}  // namespace

SalesSample::SalesSample()
    : report(loadLayout(layoutPath(QStringLiteral("vendas.json")))),
      sales({"REGIAO", "CLIENTE", "PRODUTO", "PESO", "CAIXAS", "PRECO"}), summary({"TIPO", "CATEGORIA", "PESO"})
{
    struct Venda {
        const char* region;
        const char* client;
        int rows;
    };
    const Venda vendas[] = {
        {"Norte", "Alfa", 10}, {"Norte", "Beta", 30}, {"Sul", "Gama", 45}, {"Sul", "Delta", 3}, {"Sul", "Épsilon", 2}};
    // Runs on across the clients, 90 rows in all: Alfa has 0 to 9, Beta 10 to 39, Gama 40 to 84,
    // Delta 85 to 87 and Épsilon 88 to 89.
    int row = 0;
    for (const Venda& s : vendas) {
        // Taken before the inner loop moves row on; lastRow is inclusive.
        ClientSpan span{QString::fromUtf8(s.client), row, row + s.rows - 1, 0};
        // Weights spread between 1000 and 250999 thousandths: row 40 gives 1000 + 316760 % 250000
        // = 67760, that is 67.760.
        for (int i = 0; i < s.rows; ++i, ++row) {
            // Weights in exact thousandths, entered as doubles the way a
            // database returns them.
            qlonglong milli = 1000 + (row * 7919) % 250000;
            QString product = QStringLiteral("P%1").arg(100 + row);
            qlonglong boxes = 1 + row % 12;
            if (span.client == u"Delta" && i == 1) {
                milli = -1500;  // a return
                boxes = 0;
            }
            if (span.client == u"Épsilon") product = QStringLiteral("X-%1").arg(row);  // hidden by the detail handler
            // Added after the return has replaced the weight, so the total matches the rows handed
            // out. Rows hidden in print count too.
            span.weightMilli += milli;
            // The first price, 2.675, is a decimal tie that a double stores slightly below; the
            // others are exact in binary.
            sales.addRow({QString::fromUtf8(s.region), span.client, product, static_cast<double>(milli) / 1000.0, boxes,
                          row == 0 ? 2.675 : 12.5 + row});
        }
        totalWeightMilli += span.weightMilli;
        clients.push_back(span);
    }
    report->setPipeline(QStringLiteral("PipelineVendas"), &sales);
    report->setPipeline(QStringLiteral("PipelineResumo"), &summary);

    Report& r = *report;
    r.onBeforeGenerate([this, &r] {
        ++events[QStringLiteral("beforeGenerate")];
        r.element(QStringLiteral("lblFiltro")).setCaption(QStringLiteral("Filtro: todas as regiões"));
        r.element(QStringLiteral("chkDetalhe")).setChecked(true);
    });
    r.onBeforePrint(QStringLiteral("cabRegiao"), [this] {
        ++events[QStringLiteral("cabRegiao")];
        // Without the clear, the second region would list the first one's categories again.
        summary.clear();
        for (const auto& [category, weight] :
             kSummaryByRegion.value(sales.current(QStringLiteral("REGIAO")).toString()))
            summary.addRow({QStringLiteral("Resumo"), category, weight});
    });
    r.onBeforePrint(QStringLiteral("cabCliente"), [this] {
        ++events[QStringLiteral("cabCliente")];
        headerRows.push_back(sales.currentRow());
    });
    r.onBeforePrint(QStringLiteral("rodCliente"), [this, &r] {
        ++events[QStringLiteral("rodCliente")];
        footerRows.push_back(sales.currentRow());
        // The sum is read while the footer is being printed, so footerSums lines up with
        // footerRows entry by entry.
        footerSums.push_back(r.sumValue(QStringLiteral("somaPesoCliente")));
    });
    r.onBeforePrint(QStringLiteral("detalhe"), [this, &r] {
        ++events[QStringLiteral("detalhe")];
        // Visibility is set both ways on every row; only hiding would keep later rows hidden as
        // well.
        r.band(QStringLiteral("detalhe"))
            .setVisible(!sales.current(QStringLiteral("PRODUTO")).toString().startsWith(QStringLiteral("X-")));
    });
    for (const char* band : {"cabecalho", "rodape", "rodRegiao", "rodOculto", "sumResumo", "resumoGeral"}) {
        const QString name = QString::fromLatin1(band);
        // The name is captured by value because the loop variable is gone when the handler runs.
        r.onBeforePrint(name, [this, name] { ++events[name]; });
    }
    r.onPrint(QStringLiteral("somaPesoCliente"), [this] { ++events[QStringLiteral("somaPesoCliente.print")]; });
}

ListSample::ListSample()
    : report(loadLayout(layoutPath(QStringLiteral("lista.json")))),
      rows({"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"})
{
    for (int i = 0; i < 12; ++i)
        longText += QStringLiteral("Conta contábil %1 sem centro de custo no lançamento; ").arg(4100 + i);
    for (int i = 0; i < 64; ++i) {
        // Only row 2 gets the long text, so a single row has to stretch among short ones.
        const QString description = i == 2 ? longText : QStringLiteral("Histórico padrão %1 inexistente").arg(i);
        // Dates start again at 1 March every 28 rows, and even rows carry a text meant to be too
        // long for its column.
        rows.addRow(
            {1 + i % 3, QDate(2024, 3, 1).addDays(i % 28), 100000 + i * 37,
             i % 2 ? QStringLiteral("NF ENTRADA") : QStringLiteral("NF SAÍDA COM NOME LONGO DEMAIS PARA A COLUNA"),
             QStringLiteral("DOC-%1").arg(i), description});
    }
    report->setPipeline(QStringLiteral("PipelineLista"), &rows);
    Report& r = *report;
    r.onBeforeGenerate([&r] {
        r.element(QStringLiteral("pplbEmpresa")).setCaption(QStringLiteral("1 - Frigorífico Exemplo"));
        r.element(QStringLiteral("pplbPeriodo")).setCaption(QStringLiteral("15/03/2024 a 15/03/2024"));
    });
}

}  // namespace zemor::report::test
