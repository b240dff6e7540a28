#pragma once

// The one entry to a run of the deboning-yield report: what every caller
// (the form, the host program's commands, the benches, the tests) hands it,
// and what comes back.
//
// A run checks the filters, looks the header labels up as the form shows
// them, prepares the production-order list, fills once and goes to each
// destination asked for. Input it refuses throws ErroFiltro before anything is
// shown or written; a database or write failure throws std::runtime_error (or
// the database layer's error). The files of one run (PDF, CSV folder,
// workbook) appear together or none does. The sections asked for follow the
// report's pages in the document and its data sets in the export.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>
#include <stdexcept>

#include "zemor/desossa/bandas/rotulos_relatorio.h"
#include "zemor/desossa/evolucao/periodos.h"
#include "zemor/desossa/queries/filtros_relatorio.h"
#include "zemor/desossa/valores/pedido_valores.h"

class QWidget;

namespace zemor::desossa {

// Filters the form's lists would never offer, or an order list line that is
// not a number: the message says which, for the user.
class ErroFiltro : public std::runtime_error {
public:
    explicit ErroFiltro(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

// Where a run goes; any of them together. An added page or section of the
// export becomes one more member here, written by the run like the others.
struct DestinosRelatorio {
    bool visualiza = false;          // the preview window (modal); the queries are closed after it
    bool imprime = false;            // the print dialogue, then the printer; the queries stay open
    QWidget* janela = nullptr;       // the print dialogue's parent
    QString pdf;                     // the pages as a PDF file
    QString pastaCsv;                // the data sets as CSV files, a folder replaced as a whole
    QString planilha;                // the data sets as one typed workbook, a sheet each
};

// The pages and export sections that follow the report's own, each from the
// same run (secoes_pedidas.cpp makes them); all off unless asked for.
struct SecoesRelatorio {
    bool analise = false;  // the balance and the checks ("Balanço", "Verificações")
    std::optional<ComparacaoPedida> comparacao;  // the run's period beside another
    std::optional<TendenciaPedida> tendencia;    // the last N weeks or months
    std::optional<PedidoValores> valores;  // the output valued in money: "Maiores desvios em valor", valores.csv
};

struct PedidoRelatorio {
    FiltrosRelatorio filtros;
    // No company given: the database's current company.
    bool empresaAtual = false;
    // The labels the form shows next to its filters; without them the run
    // looks them up as the form does.
    std::optional<RotulosRelatorio> rotulos;
    DestinosRelatorio destinos;
    SecoesRelatorio secoes;
};

// One finding of the run's checks (with the analysis asked for), as text.
struct VerificacaoRelatorio {
    QString severidade;  // "erro", "aviso" or "informação"
    QString codigo;
    QString texto;
    QString operacao;
    qlonglong codigoFamilia = 0;
    QString ordens;  // "500, 501"
};

struct ResultadoRelatorio {
    QStringList arquivos;  // every file written, in order, as absolute paths
    bool impresso = false;  // false also when the print dialogue was cancelled
    std::vector<VerificacaoRelatorio> verificacoes;  // with secoes.analise, in the catalogue's order
};

// A whole run on the module's database ("Data_Base", which must be connected).
ResultadoRelatorio executaRelatorio(const PedidoRelatorio& pedido);

}  // namespace zemor::desossa
