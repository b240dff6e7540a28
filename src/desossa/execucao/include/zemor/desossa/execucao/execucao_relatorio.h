#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "zemor/db/database.h"
#include "zemor/desossa/bandas/rotulos_relatorio.h"
#include "zemor/desossa/execucao/pedido_relatorio.h"
#include "zemor/desossa/queries/consultas_relatorio.h"
#include "zemor/desossa/queries/filtros_relatorio.h"
#include "zemor/desossa/secoes/secao_adicional.h"
#include "zemor/report/fill.h"
#include "zemor/report/page_model.h"
#include "zemor/report/report.h"

class QWidget;

namespace zemor::forms {
class AtomicFile;
}

namespace zemor::desossa {

class BandasRelatorio;
class QueryPipelines;

// One of the run's data sets, handed out in the order the report prints them.
struct ConjuntoDados {
    int numero = 0;    // 0: the raw material (Q_Relatorio); 1, 2, ...: the outputs
    QString operacao;  // OPERACAO of the output's family ("" for the raw material)
    qlonglong codigoFamilia = 0;
    db::Query& consulta;  // open, all rows fetched
};

// A run of the deboning-yield report: the data prepared from the filters, the
// layout switched to the chosen options, then its destinations. The layout is
// loaded and its handlers registered once; each fill starts clean, so the
// same run can preview, print and write files in turn (the form keeps one).
class ExecucaoRelatorio {
public:
    explicit ExecucaoRelatorio(const QString& nomeBanco = db::moduleDatabaseName());
    ~ExecucaoRelatorio();
    ExecucaoRelatorio(const ExecucaoRelatorio&) = delete;
    ExecucaoRelatorio& operator=(const ExecucaoRelatorio&) = delete;

    // The whole run (pedido_relatorio.h): checks, labels, the production-order
    // rows in the key table, the queries opened and the layout switched, then
    // each destination. With no destination the run is left prepared, for its
    // pages or data sets to be read.
    ResultadoRelatorio executa(const PedidoRelatorio& pedido);

    // Of a prepared run: the report's pages, then each section's, laid out with
    // the module's formats, issued at `emissao`, numbered over the whole.
    report::PageModel paginas(const QDateTime& emissao = QDateTime::currentDateTime());

    // The section of type T the last run made, or nullptr (for a caller that
    // wants a section's results, not only its pages).
    template <class T>
    T* secao() const
    {
        for (const auto& s : secoes_)
            if (auto* encontrada = dynamic_cast<T*>(s.get())) return encontrada;
        return nullptr;
    }

    // A section every later run makes after the requested ones (tests and tools).
    void adicionaSecao(std::function<std::unique_ptr<SecaoAdicional>()> fabrica);

    // The raw-material data set, then the output data set of each family under
    // each operation in print order, each opened as the report opens it.
    void percorreConjuntos(const std::function<void(const ConjuntoDados&)>& consumidor);

    void fechaConsultas();

    report::Report& relatorio() { return *relatorio_; }
    ConsultasRelatorio& consultas() { return consultas_; }

private:
    // The production-order rows in the key table, the raw-material query, the
    // output query of its first row, and the layout's switches (slaughter-line
    // group, the two check boxes).
    void prepara(const FiltrosRelatorio& filtros, const RotulosRelatorio& rotulos);
    // The preview window, modal; the queries are closed afterwards, also on an error.
    void visualiza();
    // The print dialogue, then the printer; the queries stay open. False when cancelled.
    bool imprime(QWidget* parent);
    // The report as a PDF file, through the module's one write path (see
    // forms::AtomicFile). Throws forms::ErroExportacao.
    void gravaPdf(const QString& caminho);
    // The same, written whole but not yet in place, for a PDF that appears
    // together with other output (forms::commitTogether()).
    std::unique_ptr<forms::AtomicFile> preparaPdf(const QString& caminho);
    // The file destinations, together or none; returns their absolute paths.
    QStringList gravaArquivos(const DestinosRelatorio& destinos);

    const report::FillOptions& opcoesDoModulo();
    // The requested sections made afresh, each told about the other periods it needs.
    void preparaSecoes(const PedidoRelatorio& pedido, const ContextoSecao& contexto);

    QString nomeBanco_;
    ConsultasRelatorio consultas_;
    std::unique_ptr<report::Report> relatorio_;
    std::unique_ptr<QueryPipelines> pipelines_;
    FiltrosRelatorio filtros_;
    RotulosRelatorio rotulos_;
    report::FillOptions opcoes_;
    std::unique_ptr<BandasRelatorio> bandas_;
    std::vector<std::unique_ptr<SecaoAdicional>> secoes_;  // of the last run, in print order
    std::vector<std::function<std::unique_ptr<SecaoAdicional>()>> secoesAdicionadas_;
};

}  // namespace zemor::desossa
