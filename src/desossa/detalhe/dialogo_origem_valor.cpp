/*
 * Shows the records behind one figure of the report: the orders on top, and the lots and weighings
 * of the current order in two tabs below. Two readers share the work: origem_ opens the orders
 * once, while daOrdem_ is opened again each time the current order changes. The constructor loads
 * the orders, connects the signals and only then selects the first row, which fills the lower
 * grids. Exports use a reader of their own and leave both of these untouched.
 */
#include "zemor/desossa/detalhe/dialogo_origem_valor.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <set>

#include "zemor/app/application.h"
#include "zemor/app/file_dialog.h"
#include "zemor/forms/exportacao/csv.h"
#include "zemor/forms/exportacao/planilha.h"
#include "zemor/forms/query_grid.h"

namespace zemor::desossa {

namespace {

// The columns a level carries for the figures of other columns: a grid
// shows the one of the figure clicked and leaves the rest to the exports.
QStringList colunasDeOutrasMedidas(const FiguraDetalhe& figura, bool porLote)
{
    // Starts from every candidate column and takes out the clicked one: for "PECAS_CONDENACAO" at
    // the orders level, six of the seven stay hidden. A measure that is not in the list leaves it
    // whole.
    QStringList colunas{QStringLiteral("CAIXAS_PRODUZIDAS"),   QStringLiteral("PECAS_PRODUZIDAS"),
                        QStringLiteral("PECAS_SOBRA_PERIODO"), QStringLiteral("PECAS_SOBRA_ANTERIOR"),
                        QStringLiteral("PECAS_CONDENACAO"),    QStringLiteral("PECAS_PROD_COND"),
                        QStringLiteral("PESO_PROD_COND")};
    // The three weight columns join the list only for the lots and weighings grids; the orders
    // grid does not hide them.
    if (porLote)
        colunas << QStringLiteral("PESO_PRODUZIDO") << QStringLiteral("PESO_SOBRA_PERIODO")
                << QStringLiteral("PESO_SOBRA_ANTERIOR");
    colunas.removeAll(figura.medida);
    return colunas;
}

}  // namespace

DialogoOrigemValor::DialogoOrigemValor(const FiltrosRelatorio& filtros, const FiguraDetalhe& figura, QWidget* parent)
    : QDialog(parent), filtros_(filtros), origem_(filtros, figura), daOrdem_(filtros, figura)
{
    setObjectName(QStringLiteral("F_OrigemValor"));
    setWindowTitle(QStringLiteral("Origem do valor"));
    resize(900, 600);

    titulo_ = new QLabel(this);
    titulo_->setObjectName(QStringLiteral("lblFigura"));
    aviso_ = new QLabel(this);
    aviso_->setObjectName(QStringLiteral("lblAviso"));
    aviso_->setWordWrap(true);
    localizar_ = new QLineEdit(this);
    localizar_->setObjectName(QStringLiteral("edtLocalizar"));
    localizar_->setPlaceholderText(QStringLiteral("Localizar"));
    ordens_ = new forms::QueryGrid(this);
    ordens_->setObjectName(QStringLiteral("grdOrdens"));
    abas_ = new QTabWidget(this);
    lotes_ = new forms::QueryGrid(abas_);
    lotes_->setObjectName(QStringLiteral("grdLotes"));
    pesagens_ = new forms::QueryGrid(abas_);
    pesagens_->setObjectName(QStringLiteral("grdPesagens"));
    abas_->addTab(lotes_, QStringLiteral("Lotes"));
    abas_->addTab(pesagens_, QStringLiteral("Pesagens"));
    planilha_ = new QPushButton(QStringLiteral("Exportar &xlsx"), this);
    csv_ = new QPushButton(QStringLiteral("Exportar &CSV"), this);
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    // Push buttons in a QDialog are auto-default, so without this Enter in the search box would
    // click one of them.
    for (QPushButton* b : {planilha_, csv_, fechar}) b->setAutoDefault(false);

    auto* topo = new QHBoxLayout;
    topo->addWidget(titulo_, 1);
    topo->addWidget(localizar_);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(planilha_);
    botoes->addWidget(csv_);
    botoes->addWidget(fechar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(aviso_);
    layout->addWidget(ordens_, 3);
    layout->addWidget(abas_, 2);
    layout->addLayout(botoes);

    ordens_->setHiddenFields(colunasDeOutrasMedidas(figura, false));
    lotes_->setHiddenFields(colunasDeOutrasMedidas(figura, true));
    pesagens_->setHiddenFields(colunasDeOutrasMedidas(figura, true));
    // ordensAbertas_ points at this query and abreOrdem reads from it later, so origem_ must not
    // open another set of orders while the dialog is up.
    db::Query& ordens = origem_.abre(NivelDetalhe::Ordens);
    // Done before the first row is selected, so that daOrdem_ already has the split when abreOrdem
    // first uses it.
    daOrdem_.usaRateioDe(origem_);
    ordensAbertas_ = &ordens;
    ordens_->setQuery(&ordens);
    titulo_->setText(QStringLiteral("%1 — %2 em %3 ordens")
                         .arg(figura.descricao(), totalDaMedida(ordens, figura))
                         .arg(ordens.rowCount()));
    // A computed figure says how it was split, before any of its rows is read.
    aviso_->setText(origem_.aviso());
    aviso_->setVisible(!aviso_->text().isEmpty());

    // A Qt view gets a new selection model when its model is set, so this connection is made after
    // ordens_ has its query. Giving the orders grid another model later would call for connecting
    // again.
    app::connectGuarded(ordens_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                        [this](const QModelIndex&, const QModelIndex&) { abreOrdem(); });
    // textEdited reports only what the user types; a setText from code does not start a search.
    app::connectGuarded(localizar_, &QLineEdit::textEdited, this, [this](const QString& t) { procura(t); });
    app::connectGuarded(fechar, &QPushButton::clicked, this, [this](bool) { reject(); });
    app::connectGuarded(planilha_, &QPushButton::clicked, this, [this](bool) {
        const QString caminho = app::getSaveFileName(QStringLiteral("Exportar"), QStringLiteral("origem_do_valor.xlsx"),
                                                     QStringLiteral("Planilha (*.xlsx)"), QStringLiteral("xlsx"), this);
        // An empty path means no file was chosen, and nothing is written.
        if (!caminho.isEmpty()) exportaPlanilha(caminho);
    });
    app::connectGuarded(csv_, &QPushButton::clicked, this, [this](bool) {
        const QString caminho = app::getSaveFileName(QStringLiteral("Exportar"), QStringLiteral("origem_do_valor.csv"),
                                                     QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"), this);
        if (!caminho.isEmpty()) exportaCsv(caminho);
    });
    // Must follow the connection to currentRowChanged, as that signal is what opens the lots and
    // weighings. With no orders the lower grids are left without a query.
    if (ordens.rowCount() > 0) ordens_->setCurrentRow(0);
    ordens_->setFocus();
}

DialogoOrigemValor::~DialogoOrigemValor() = default;

void DialogoOrigemValor::abreOrdem()
{
    const int linha = ordens_->currentRow();
    // There may be no current row; the lower grids then keep what they show.
    if (linha < 0) return;
    // The grid's row number is used directly as the query's row, so the grid has to keep the
    // query's order. Sorting in the view alone would open the wrong order.
    const qlonglong ordem = ordensAbertas_->valueAt(linha, ordensAbertas_->fieldIndex(QStringLiteral("ORDEM"))).toLongLong();
    // Both grids hold queries of the same reader at once, so opening the weighings must leave the
    // lots query valid.
    lotes_->setQuery(&daOrdem_.abre(NivelDetalhe::Lotes, ordem));
    pesagens_->setQuery(&daOrdem_.abre(NivelDetalhe::Pesagens, ordem));
    // What reading this order's levels found out (a share without weighings).
    if (!daOrdem_.aviso().isEmpty()) aviso_->setText(daOrdem_.aviso());
}

void DialogoOrigemValor::procura(const QString& texto)
{
    forms::QueryGrid* grade = gradeAtiva();
    // Clearing the box leaves the current cell where it is. A grid that has not been given a query
    // has no model to search.
    if (texto.isEmpty() || grade->model() == nullptr) return;
    const QAbstractItemModel* m = grade->model();
    // Goes row by row from the top at each edit, not from the current cell, and stops at the first
    // cell whose displayed text contains the search, ignoring case. In the orders grid, landing on
    // another row also opens that order through currentRowChanged.
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(r, c).data().toString().contains(texto, Qt::CaseInsensitive)) {
                grade->setCurrentIndex(m->index(r, c));
                return;
            }
}

// Falls back to the orders grid whenever neither lower grid has the focus, for instance when a
// button has it.
forms::QueryGrid* DialogoOrigemValor::gradeAtiva() const
{
    if (lotes_->hasFocus()) return lotes_;
    if (pesagens_->hasFocus()) return pesagens_;
    return ordens_;
}

QString DialogoOrigemValor::textoSelecionado() const
{
    const forms::QueryGrid* grade = gradeAtiva();
    const QAbstractItemModel* m = grade->model();
    if (m == nullptr) return {};
    // A set, so that several cells of one row count once and rows come out in grid order: cells
    // picked in rows 5, 2 and 5 give rows 2 and 5. One selected cell brings its whole row.
    std::set<int> linhas;
    for (const QModelIndex& i : grade->selectionModel()->selectedIndexes()) linhas.insert(i.row());
    // Without a selection the current row is copied; without either, only the header line remains.
    if (linhas.empty() && grade->currentIndex().isValid()) linhas.insert(grade->currentIndex().row());
    QStringList texto;
    QStringList celulas;
    // The header skips hidden columns by the same test as the rows below; the two must stay alike
    // or values would shift under the wrong titles when pasted.
    for (int c = 0; c < m->columnCount(); ++c)
        if (!grade->isColumnHidden(c)) celulas << m->headerData(c, Qt::Horizontal).toString();
    texto << celulas.join(u'\t');
    for (const int r : linhas) {
        celulas.clear();
        for (int c = 0; c < m->columnCount(); ++c)
            if (!grade->isColumnHidden(c)) celulas << m->index(r, c).data().toString();
        texto << celulas.join(u'\t');
    }
    return texto.join(u'\n') + u'\n';
}

void DialogoOrigemValor::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(textoSelecionado());
        return;
    }
    // Passing the other keys on keeps QDialog's own handling, such as Escape closing the dialog.
    QDialog::keyPressEvent(event);
}

void DialogoOrigemValor::exportaPlanilha(const QString& caminho)
{
    // Read on a run of its own, so the grids keep what they show.
    OrigemValor todas(filtros_, origem_.figura());
    // The order here is the order in which the sheets are added.
    const std::pair<NivelDetalhe, QString> niveis[] = {{NivelDetalhe::Ordens, QStringLiteral("Ordens")},
                                                        {NivelDetalhe::Lotes, QStringLiteral("Lotes")},
                                                        {NivelDetalhe::Pesagens, QStringLiteral("Pesagens")}};
    forms::PastaDeTrabalho pasta(caminho, forms::Nulos::EmBranco);
    for (const auto& [nivel, nome] : niveis) {
        // No order number is passed, unlike in abreOrdem, so the sheets do not depend on the row
        // selected in the grid.
        const db::Query& q = todas.abre(nivel);
        pasta.adicionaFolha(nome, q, forms::colunasPorRotulo(q));
    }
    // Comes after the loop because the workbook needs all three sheets before it is written.
    pasta.grava();
}

void DialogoOrigemValor::exportaCsv(const QString& caminho)
{
    OrigemValor todas(filtros_, origem_.figura());
    // Only the orders level goes to CSV; the lots and weighings are exported through the
    // spreadsheet alone.
    forms::escreveCsv(todas.abre(NivelDetalhe::Ordens), caminho);
}

}  // namespace zemor::desossa
