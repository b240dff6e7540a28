/*
 * Builds the deboning-yield report form and connects its filters: company, production line,
 * period, codes with lookup buttons, a box of production orders and the option groups. The
 * constructor creates the two queries, then the widgets that show them, then the connections, and
 * each step needs the one before. A lookup runs from a click on its button or from F3 in its
 * field, and both take the same path because F3 clicks the button. Leaving a field runs its exit
 * handler through executaSaida(), as does the refusal of a code out of range.
 */
#include "zemor/desossa/u_rrendimento_desossa.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

#include "zemor/app/application.h"
#include "zemor/db/database.h"
#include "zemor/db/query.h"
#include "zemor/desossa/execucao/execucao_relatorio.h"
#include "zemor/desossa/opcao_analise.h"
#include "zemor/desossa/opcoes_evolucao.h"
#include "zemor/desossa/opcoes_valores.h"
#include "zemor/forms/language.h"
#include "zemor/forms/query_combo_box.h"
#include "zemor/forms/tool_bar.h"
#include "zemor/i18n/language_dispatcher.h"
#include "zemor/widgets/numedit.h"

namespace zemor::desossa {

// The destructor resets this pointer when it still refers to the form being destroyed.
TF_RRendimentoDesossa* F_RRendimentoDesossa = nullptr;

namespace {

constexpr int kLarguraRotulo = 118;
constexpr int kLarguraCodigo = 72;

// The three panels have separate grids that know nothing of each other's column widths; a fixed
// caption width is what lines their fields up.
QLabel* rotulo(const QString& texto, QWidget* parent)
{
    auto* label = new QLabel(texto, parent);
    label->setFixedWidth(kLarguraRotulo);
    return label;
}

// Makes a field for a whole, non-negative code, shown without thousands separators so that 12345
// does not read as an amount.
widgets::TNumEdit* campoCodigo(const QString& nome, QWidget* parent)
{
    auto* campo = new widgets::TNumEdit(parent);
    campo->setObjectName(nome);
    campo->setAlignment(Qt::AlignRight);
    campo->setDecimals(0);
    campo->setShowSeparator(false);
    // Codes are whole numbers the database keeps as integers.
    campo->setMinValue(0);
    // The limit is 2147483647, the largest 32-bit signed integer; 2147483648 already counts as out
    // of range, which ligaEventos() connects to recusaCodigo().
    campo->setMaxValue(std::numeric_limits<std::int32_t>::max());
    campo->setFixedWidth(kLarguraCodigo);
    return campo;
}

QToolButton* botaoPesquisa(const QString& nome, QWidget* parent)
{
    auto* botao = new QToolButton(parent);
    botao->setObjectName(nome);
    botao->setAutoRaise(true);
    botao->setIcon(forms::glyphIcon(QStringLiteral("localiza")));
    // Without a focus policy the button does not take the focus when clicked, so the click alone
    // does not make the user leave the field being edited. It also keeps the button out of the Tab
    // sequence.
    botao->setFocusPolicy(Qt::NoFocus);
    return botao;
}

// Makes the label beside a lookup button, whose starting text, such as "<Todas>", tells the user
// that the filter is open.
QLabel* descricao(const QString& nome, const QString& texto, QWidget* parent)
{
    auto* label = new QLabel(texto, parent);
    label->setObjectName(nome);
    // font() and palette() hand out values to be changed and set back; editing the copy alone
    // would not alter the label.
    QFont negrito = label->font();
    negrito.setBold(true);
    label->setFont(negrito);
    QPalette cores = label->palette();
    cores.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(cores);
    return label;
}

// One code-button-label filter on a row of its panel.
QHBoxLayout* linhaFiltro(QGridLayout* grade, int linha, const QString& legenda, QWidget* campo, QToolButton* botao,
                         QLabel* texto)
{
    // The grid was constructed on its panel, so parentWidget() gives that panel and the caption
    // gets the right parent without another parameter.
    grade->addWidget(rotulo(legenda, grade->parentWidget()), linha, 0);
    auto* caixa = new QHBoxLayout;
    caixa->setSpacing(2);
    caixa->addWidget(campo);
    caixa->addWidget(botao);
    caixa->addWidget(texto, 1);
    grade->addLayout(caixa, linha, 1);
    // Handed back so that a caller can adjust the alignment of items in the row, as the taller
    // order box needs.
    return caixa;
}

QGridLayout* gradePainel(QWidget* painel)
{
    auto* grade = new QGridLayout(painel);
    grade->setContentsMargins(8, 4, 8, 4);
    grade->setHorizontalSpacing(6);
    grade->setVerticalSpacing(4);
    // Column 0 holds captions of fixed width, so extra width goes to the fields in column 1.
    grade->setColumnStretch(1, 1);
    return grade;
}

CampoData* campoData(const QString& nome, QWidget* parent)
{
    auto* data = new CampoData(parent);
    data->setObjectName(nome);
    data->setFixedWidth(104);
    return data;
}

}  // namespace

CaixaOrdensProducao::CaixaOrdensProducao(QWidget* parent) : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab would otherwise insert a tab character into the order list; here it moves on to the next
    // field and so leaves the box.
    setTabChangesFocus(true);
}

void CaixaOrdensProducao::focusOutEvent(QFocusEvent* event)
{
    // The base class handles the event first, so its own focus work is done before any OnExit
    // handler runs.
    QPlainTextEdit::focusOutEvent(event);
    // Another window taking the focus is not leaving the box.
    if (!widgets::isWindowFocusChange(event->reason())) emit OnExit();
}

// Q_Empresa and Q_Linha must exist before montaTela(), which passes them to the combo boxes, and
// ligaEventos() must come last because it connects the widgets made there. The queries have the
// form as parent and are deleted with it.
TF_RRendimentoDesossa::TF_RRendimentoDesossa(QWidget* parent) : forms::TF_Print_Form5(parent)
{
    setObjectName(QStringLiteral("F_RRendimentoDesossa"));
    Q_Empresa = new db::Query(db::moduleDatabaseName(), this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->setSql(sqlEmpresas());
    Q_Linha = new db::Query(db::moduleDatabaseName(), this);
    Q_Linha->setObjectName(QStringLiteral("Q_Linha"));
    Q_Linha->setSql(sqlLinhas());
    montaTela();
    ligaEventos();
    // With a dispatcher the title is registered under three texts, identical here; without one it
    // is set directly, so the window has a title either way.
    if (i18n::LanguageDispatcher* idioma = forms::languageDispatcher())
        idioma->registerText(this, "windowTitle", QStringLiteral("Rendimento Desossa"),
                             QStringLiteral("Rendimento Desossa"), QStringLiteral("Rendimento Desossa"));
    else
        setWindowTitle(QStringLiteral("Rendimento Desossa"));
}

TF_RRendimentoDesossa::~TF_RRendimentoDesossa()
{
    // The comparison protects a second instance: destroying one form must not clear the pointer
    // while it refers to another.
    if (F_RRendimentoDesossa == this) F_RRendimentoDesossa = nullptr;
}

// Stacks three panels in the client area, each with its own grid of captions in column 0 and
// fields in column 1. The object names set along the way are more than labels: OpcaoAnalise finds
// its checkbox by name, so renaming one can break a lookup.
void TF_RRendimentoDesossa::montaTela()
{
    auto* area = new QVBoxLayout(clientArea());
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);

    Panel1 = new QWidget(clientArea());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    QGridLayout* g1 = gradePainel(Panel1);
    DBLookupComboBox1 = new forms::QueryComboBox(Panel1);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setQuery(Q_Empresa, QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL"));
    g1->addWidget(rotulo(QStringLiteral("Empresa"), Panel1), 0, 0);
    g1->addWidget(DBLookupComboBox1, 0, 1);
    dblLinhaProducao = new forms::QueryComboBox(Panel1);
    dblLinhaProducao->setObjectName(QStringLiteral("dblLinhaProducao"));
    dblLinhaProducao->setQuery(Q_Linha, QStringLiteral("ID_LINHA_PRODUCAO"), QStringLiteral("DESCRICAO"));
    g1->addWidget(rotulo(QStringLiteral("Linha de Produção"), Panel1), 1, 0);
    g1->addWidget(dblLinhaProducao, 1, 1);
    dtMovimento = campoData(QStringLiteral("dtMovimento"), Panel1);
    dtMovimentoFinal = campoData(QStringLiteral("dtMovimentoFinal"), Panel1);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(dtMovimento);
    periodo->addWidget(new QLabel(QStringLiteral("a"), Panel1));
    periodo->addWidget(dtMovimentoFinal);
    periodo->addStretch(1);
    g1->addWidget(rotulo(QStringLiteral("Período Programação"), Panel1), 2, 0);
    g1->addLayout(periodo, 2, 1);
    nedtFamilia = campoCodigo(QStringLiteral("nedtFamilia"), Panel1);
    btnFamilia = botaoPesquisa(QStringLiteral("btnFamilia"), Panel1);
    lblFamilia = descricao(QStringLiteral("lblFamilia"), QStringLiteral("<Todas>"), Panel1);
    linhaFiltro(g1, 3, QStringLiteral("Família"), nedtFamilia, btnFamilia, lblFamilia);
    nedtLote = campoCodigo(QStringLiteral("nedtLote"), Panel1);
    btnLote = botaoPesquisa(QStringLiteral("btnLote"), Panel1);
    lblLote = descricao(QStringLiteral("lblLote"), QStringLiteral("<Todos>"), Panel1);
    linhaFiltro(g1, 4, QStringLiteral("Lote"), nedtLote, btnLote, lblLote);
    area->addWidget(Panel1);

    pnlRecepcao = new QWidget(clientArea());
    pnlRecepcao->setObjectName(QStringLiteral("pnlRecepcao"));
    QGridLayout* gr = gradePainel(pnlRecepcao);
    nedtRecepcaoProduto = campoCodigo(QStringLiteral("nedtRecepcaoProduto"), pnlRecepcao);
    btnRecepcao = botaoPesquisa(QStringLiteral("btnRecepcao"), pnlRecepcao);
    LblRecepcao = descricao(QStringLiteral("LblRecepcao"), QStringLiteral("<Todos>"), pnlRecepcao);
    linhaFiltro(gr, 0, QStringLiteral("Recepção Produto"), nedtRecepcaoProduto, btnRecepcao, LblRecepcao);
    area->addWidget(pnlRecepcao);

    Panel2 = new QWidget(clientArea());
    Panel2->setObjectName(QStringLiteral("Panel2"));
    QGridLayout* g2 = gradePainel(Panel2);
    edtOpMae = campoCodigo(QStringLiteral("edtOpMae"), Panel2);
    btnOpMae = botaoPesquisa(QStringLiteral("btnOpMae"), Panel2);
    lblOpMae = descricao(QStringLiteral("lblOpMae"), QStringLiteral("<Todas>"), Panel2);
    linhaFiltro(g2, 0, QStringLiteral("Ordem Produção Mãe"), edtOpMae, btnOpMae, lblOpMae);
    edtOrdemProducao = new CaixaOrdensProducao(Panel2);
    edtOrdemProducao->setObjectName(QStringLiteral("edtOrdemProducao"));
    // As wide as the code fields, so that every row's button and label line up.
    edtOrdemProducao->setFixedSize(kLarguraCodigo, 76);
    btnOrdemProducao = botaoPesquisa(QStringLiteral("btnOrdemProducao"), Panel2);
    lblOrdemProducao = descricao(QStringLiteral("lblOrdemProducao"), QStringLiteral("<Todas>"), Panel2);
    QHBoxLayout* ordens =
        linhaFiltro(g2, 1, QStringLiteral("Ordem de Produção"), edtOrdemProducao, btnOrdemProducao, lblOrdemProducao);
    // The box is taller than a row: its caption, button and label stay on its
    // first line, as high as a code field's row.
    const int alturaLinha = edtOpMae->sizeHint().height();
    // Both widgets need the fixed height as well as the top alignment: the alignment places them
    // at the top of the 76-pixel row, and the height makes their centred content sit level with
    // the first line.
    for (QWidget* w : {static_cast<QWidget*>(btnOrdemProducao), static_cast<QWidget*>(lblOrdemProducao)}) {
        w->setFixedHeight(alturaLinha);
        ordens->setAlignment(w, Qt::AlignTop);
    }
    // Cell (1, 0) is the caption that linhaFiltro() has just added for row 1, fetched back from
    // the grid because that function returns only the row's box. Moving the order row means
    // changing these positions too.
    g2->itemAtPosition(1, 0)->widget()->setFixedHeight(alturaLinha);
    g2->itemAtPosition(1, 0)->setAlignment(Qt::AlignTop);

    grbMateriaPrima = new QGroupBox(QStringLiteral("Matéria Prima"), Panel2);
    grbMateriaPrima->setObjectName(QStringLiteral("grbMateriaPrima"));
    ckQuebrarPorLinhaAbate = new QCheckBox(QStringLiteral("Quebrar por Classificação Abate"), grbMateriaPrima);
    ckQuebrarPorLinhaAbate->setObjectName(QStringLiteral("ckQuebrarPorLinhaAbate"));
    auto* materiaPrima = new QVBoxLayout(grbMateriaPrima);
    materiaPrima->addWidget(ckQuebrarPorLinhaAbate);
    materiaPrima->addStretch(1);

    grbProdutos = new QGroupBox(QStringLiteral("Produtos"), Panel2);
    grbProdutos->setObjectName(QStringLiteral("grbProdutos"));
    ckbQuebraContratoVendaExportacao =
        new QCheckBox(QStringLiteral("Quebrar por Contrato de Venda de Exportação"), grbProdutos);
    ckbQuebraContratoVendaExportacao->setObjectName(QStringLiteral("ckbQuebraContratoVendaExportacao"));
    lblOrdenar = new QLabel(QStringLiteral("Ordenar"), grbProdutos);
    lblOrdenar->setObjectName(QStringLiteral("lblOrdenar"));
    rbPorCodigo = new QRadioButton(QStringLiteral("Por Código"), grbProdutos);
    rbPorCodigo->setObjectName(QStringLiteral("rbPorCodigo"));
    rbPorOrdemAlfabetica = new QRadioButton(QStringLiteral("Por Ordem Alfabética"), grbProdutos);
    rbPorOrdemAlfabetica->setObjectName(QStringLiteral("rbPorOrdemAlfabetica"));
    // The two radio buttons exclude each other because they share grbProdutos as parent, and one
    // is checked here so that an order is selected from the start.
    rbPorCodigo->setChecked(true);
    auto* produtos = new QVBoxLayout(grbProdutos);
    produtos->addWidget(ckbQuebraContratoVendaExportacao);
    auto* ordenar = new QHBoxLayout;
    ordenar->addWidget(lblOrdenar);
    ordenar->addWidget(rbPorCodigo);
    ordenar->addWidget(rbPorOrdemAlfabetica);
    ordenar->addStretch(1);
    produtos->addLayout(ordenar);

    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(grbMateriaPrima);
    opcoes->addWidget(grbProdutos, 1);
    // No pointer is kept because OpcaoAnalise::aplica() searches the form for the checkbox; the
    // next two groups are stored in members instead.
    opcoes->addWidget(new OpcaoAnalise(Panel2));
    opcoes->addWidget(grbEvolucao = new OpcoesEvolucao(Panel2), 1);
    opcoes->addWidget(grbValores = new OpcoesValores(Panel2), 1);
    // Placed at row 2, column 0, spanning one row and two columns, so the groups also use the
    // width under the captions.
    g2->addLayout(opcoes, 2, 0, 1, 2);
    // Row 3 is empty and takes the spare height, which keeps the filters together at the top when
    // the window grows.
    g2->setRowStretch(3, 1);
    area->addWidget(Panel2, 1);

    QWidget* ordem[] = {DBLookupComboBox1,
                        dblLinhaProducao,
                        dtMovimento,
                        dtMovimentoFinal,
                        nedtFamilia,
                        nedtLote,
                        nedtRecepcaoProduto,
                        edtOpMae,
                        edtOrdemProducao,
                        ckQuebrarPorLinhaAbate,
                        ckbQuebraContratoVendaExportacao,
                        rbPorCodigo,
                        rbPorOrdemAlfabetica,
                        B_Visualiza,
                        B_Imprime,
                        B_Sair};
    // Each call links one neighbour to the next, so the 16 entries give 15 links, and the array
    // must list the widgets in the order Tab should visit them.
    for (std::size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
    resize(600, 440);
}

// Connects the lookup buttons, the exit checks and the range refusals, then watches the keyboard
// of five fields. The range handlers copy their CampoCodigo because camposCodigo() returns a
// temporary vector, so a reference into it would dangle once the loop ends. A code field added to
// the form needs a button connection, an exit connection, an entry in camposCodigo() and a branch
// in eventFilter().
void TF_RRendimentoDesossa::ligaEventos()
{
    app::connectGuarded(DBLookupComboBox1, &forms::QueryComboBox::closeUp, this,
                        [this] { DBLookupComboBox1CloseUp(); });
    app::connectGuarded(btnFamilia, &QToolButton::clicked, this, [this](bool) { btnFamiliaClick(); });
    app::connectGuarded(btnLote, &QToolButton::clicked, this, [this](bool) { btnLoteClick(); });
    app::connectGuarded(btnRecepcao, &QToolButton::clicked, this, [this](bool) { btnRecepcaoClick(); });
    app::connectGuarded(btnOpMae, &QToolButton::clicked, this, [this](bool) { btnOpMaeClick(); });
    app::connectGuarded(btnOrdemProducao, &QToolButton::clicked, this, [this](bool) { btnOrdemProducaoClick(); });

    app::connectGuarded(nedtFamilia, &widgets::TNumEdit::OnExit, this,
                        [this] { executaSaida([this] { nedtFamiliaExit(); }); });
    app::connectGuarded(nedtLote, &widgets::TNumEdit::OnExit, this,
                        [this] { executaSaida([this] { nedtLoteExit(); }); });
    app::connectGuarded(nedtRecepcaoProduto, &widgets::TNumEdit::OnExit, this,
                        [this] { executaSaida([this] { nedtRecepcaoProdutoExit(); }); });
    app::connectGuarded(edtOpMae, &widgets::TNumEdit::OnExit, this,
                        [this] { executaSaida([this] { edtOpMaeExit(); }); });
    app::connectGuarded(edtOrdemProducao, &CaixaOrdensProducao::OnExit, this,
                        [this] { executaSaida([this] { edtOrdemProducaoExit(); }); });

    // A code out of range keeps the focus; it says why, and no run starts from it.
    for (const CampoCodigo& codigo : camposCodigo())
        app::connectGuarded(codigo.campo, &widgets::TNumEdit::OnOutOfRange, this,
                            [this, codigo](QObject*) { executaSaida([this, codigo] { recusaCodigo(codigo); }); });

    // A filter on the field sees the key before the field does, which lets the form act on F3
    // without subclassing the field. The casts give the list a single element type.
    for (QWidget* campo : {static_cast<QWidget*>(nedtFamilia), static_cast<QWidget*>(nedtLote),
                           static_cast<QWidget*>(nedtRecepcaoProduto), static_cast<QWidget*>(edtOpMae),
                           static_cast<QWidget*>(edtOrdemProducao)})
        campo->installEventFilter(this);
}

// Sends a key press in one of the five watched fields to that field's handler and returns its
// answer: true consumes the key, false lets it go on to the field. In these cases the base class
// filter is not called; it gets other event types and other objects.
bool TF_RRendimentoDesossa::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return forms::TF_Print_Form5::eventFilter(watched, event);
    // The cast relies on the type test above: a KeyPress event is always a QKeyEvent.
    const auto& tecla = static_cast<const QKeyEvent&>(*event);
    if (watched == nedtFamilia) return nedtFamiliaKeyDown(tecla);
    if (watched == nedtLote) return nedtLoteKeyDown(tecla);
    if (watched == nedtRecepcaoProduto) return nedtRecepcaoProdutoKeyDown(tecla);
    if (watched == edtOpMae) return edtOpMaeKeyDown(tecla);
    if (watched == edtOrdemProducao) return edtOrdemProducaoKeyDown(tecla);
    return forms::TF_Print_Form5::eventFilter(watched, event);
}

namespace {

// F3 clicks the field's lookup button; other keys pass.
bool cliqueComF3(const QKeyEvent& tecla, QToolButton* botao)
{
    // The modifiers must be exactly none, so Shift+F3 or Ctrl+F3 returns false and goes on to the
    // field.
    if (tecla.key() != Qt::Key_F3 || tecla.modifiers() != Qt::NoModifier) return false;
    // click() emits the same clicked signal as the mouse, so the handler runs through the guarded
    // connection made in ligaEventos(). On a disabled button it does nothing, yet the key is still
    // consumed.
    botao->click();
    return true;
}

}  // namespace

// This handler and the four after it differ only in the button they pair with their field; the
// result goes back through eventFilter() to decide whether the key is consumed.
bool TF_RRendimentoDesossa::nedtFamiliaKeyDown(const QKeyEvent& key)
{
    return cliqueComF3(key, btnFamilia);
}

bool TF_RRendimentoDesossa::nedtLoteKeyDown(const QKeyEvent& key)
{
    return cliqueComF3(key, btnLote);
}

bool TF_RRendimentoDesossa::nedtRecepcaoProdutoKeyDown(const QKeyEvent& key)
{
    return cliqueComF3(key, btnRecepcao);
}

bool TF_RRendimentoDesossa::edtOpMaeKeyDown(const QKeyEvent& key)
{
    return cliqueComF3(key, btnOpMae);
}

// In this multi-line box too only plain F3 is taken, so Enter and the arrow keys keep their
// editing role.
bool TF_RRendimentoDesossa::edtOrdemProducaoKeyDown(const QKeyEvent& key)
{
    return cliqueComF3(key, btnOrdemProducao);
}

}  // namespace zemor::desossa
