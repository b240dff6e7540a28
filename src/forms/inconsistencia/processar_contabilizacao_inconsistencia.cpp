/*
 * Builds a window that lists recorded inconsistencies and prints them from the same query. The
 * constructor assembles the grid, footer and report first and opens the query last, through
 * FormCreate, so the signals of the opening find everything in place. The footer is refreshed
 * whenever the query opens or closes. Printing goes through the report, which asks
 * RelatorioBeforePrint for the company and period captions before it generates.
 */
#include "zemor/forms/processar_contabilizacao_inconsistencia.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "inconsistencia_model.h"
#include "zemor/forms/query_pipeline.h"
#include "zemor/app/application.h"
#include "zemor/data/rotinas_banco.h"
#include "zemor/db/query.h"
#include "zemor/forms/report_document.h"
#include "zemor/app/format_settings.h"
#include "zemor/numbers/number_text.h"
#include "zemor/report/layout_loader.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, so this function stands outside zemor::forms.
static void initInconsistenciaResources()
{
    Q_INIT_RESOURCE(inconsistencia);
}

namespace zemor::forms {

namespace {

const QString kLayout = QStringLiteral(":/forms/inconsistencia/relatorio_inconsistencias.json");

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent)
{
    // Registers the embedded files, among them the report layout that loadLayout reads further
    // down.
    initInconsistenciaResources();
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    resize(820, 420);

    Q_Inconsistencia = new db::Query(db::moduleDatabaseName(), this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    // The error text is cut to its first 250 characters under the name descricao, which the grid's
    // last column looks up; renaming it would leave that column empty.
    Q_Inconsistencia->setSql(QStringList{
        QStringLiteral("SELECT i.*,"),
        QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
        QStringLiteral("  FROM zemor_fis.inconsistencia_contabilizacao i"),
        QStringLiteral(" ORDER BY i.data, i.especie"),
    });

    Panel_ToolBar->addDivider(QStringLiteral("ToolButton1"), 8);
    B_Imprime = makeToolButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                               QStringLiteral("Imprimir o relatório"), QStringLiteral("imprime"));
    Panel_ToolBar->addTool(B_Imprime);

    cxGrid1DBTableView1 = new QTableView(clientArea());
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    modelo_ = new InconsistenciaModel(Q_Inconsistencia, this);
    cxGrid1DBTableView1->setModel(modelo_);
    cxGrid1DBTableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1DBTableView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1DBTableView1->setAlternatingRowColors(true);
    cxGrid1DBTableView1->verticalHeader()->hide();
    cxGrid1DBTableView1->verticalHeader()->setDefaultSectionSize(20);
    cxGrid1DBTableView1->setWordWrap(false);
    QHeaderView* cabecalho = cxGrid1DBTableView1->horizontalHeader();
    cabecalho->setDefaultAlignment(Qt::AlignCenter);
    const auto& colunas = InconsistenciaModel::colunas();
    // A width of 0 is skipped: that column is the last one and takes the remaining space through
    // the stretch set below.
    for (size_t i = 0; i < colunas.size(); ++i)
        if (colunas[i].largura > 0) cabecalho->resizeSection(static_cast<int>(i), colunas[i].largura);
    cabecalho->setStretchLastSection(true);

    rodapeTotal = new QLabel(clientArea());
    rodapeTotal->setObjectName(QStringLiteral("cxGrid1DBTableView1Footer"));
    rodapeTotal->setFrameShape(QFrame::StyledPanel);
    rodapeTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // As wide as the first column, 76 pixels, so that the count stands under it.
    rodapeTotal->setFixedWidth(colunas.front().largura);

    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(cxGrid1DBTableView1, 1);
    layout->addWidget(rodapeTotal, 0, Qt::AlignLeft);

    connect(Q_Inconsistencia, &db::Query::opened, this, [this] { atualizaTotal(); });
    connect(Q_Inconsistencia, &db::Query::closed, this, [this] { atualizaTotal(); });
    app::connectGuarded(B_Imprime, &QToolButton::clicked, this, [this](bool) { B_ImprimeClick(); });

    Relatorio = report::loadLayout(kLayout);
    // The report walks the query already open for the grid, so printing runs no SELECT of its own
    // from here.
    Q_Relatorio = std::make_unique<QueryPipeline>(*Q_Inconsistencia);
    Relatorio->setPipeline(QStringLiteral("Q_Relatorio"), Q_Relatorio.get());
    // The captions are filled in at generation time, from the texts that FormCreate has prepared
    // by then.
    Relatorio->onBeforeGenerate([this] { RelatorioBeforePrint(); });

    // Comes last because opening the query updates the footer label, which must exist by then.
    FormCreate();
}

// Defined here because the header only declares QueryPipeline and Report, and their unique_ptr
// members need the full types to destroy them. The members go before the form's child objects, so
// the pipeline is gone before the query it was built on.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    sEmpresaContabil = data::NomeEmpresa(data::EmpresaAtual().toInt());
    const QString& dataCurta = app::formatSettings().shortDateFormat;
    // Both ends of the period are the server's current date, written in the short date format.
    sPeriodoContabil = data::DataHoraServidor().date().toString(dataCurta) + QStringLiteral(" a ") +
                       data::DataHoraServidor().date().toString(dataCurta);
    // A failure to open leaves through the constructor, so the caller gets the error and no
    // window.
    Q_Inconsistencia->open();
    atualizaTotal();
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow()
{
    TF_Single_Form5::FormShow();
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // The document is made anew for each click, around the one report the form keeps.
    ReportDocument documento(*Relatorio);
    documento.print(this);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    // The element names must match those in the layout file.
    Relatorio->element(QStringLiteral("pplbEmpresa")).setCaption(sEmpresaContabil);
    Relatorio->element(QStringLiteral("pplbPeriodo")).setCaption(sPeriodoContabil);
}

QString TF_ProcessarContabilizacaoInconsistencia::textoTotal(qlonglong linhas)
{
    // With a point as separator, 1234 rows give "Total:1.234"; no space follows the colon.
    return QStringLiteral("Total:") + numbers::wholeNumberText(linhas, app::formatSettings().thousandSeparator);
}

void TF_ProcessarContabilizacaoInconsistencia::atualizaTotal()
{
    // A closed query counts as zero rows, so the footer shows a total even before the first
    // opening.
    rodapeTotal->setText(textoTotal(Q_Inconsistencia->isOpen() ? Q_Inconsistencia->rowCount() : 0));
}

}  // namespace zemor::forms
