/*
 * Builds the shared frame of the lookup dialogs and routes clicks, actions and previewed keys to
 * the same few handlers. Confirming ends in accept(), cancelling in reject(), and searching in the
 * derived dialog's B_LocalizaClick. The constructor leaves an empty body under the tool bar for
 * derived dialogs to fill. reabre swaps a query's statement and puts the old one back when the new
 * one fails.
 */
#include "zemor/lookup/dialogo_pesquisa.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "zemor/app/application.h"
#include "zemor/db/query.h"
#include "zemor/forms/form_keys.h"
#include "zemor/forms/query_grid.h"
#include "zemor/forms/tool_bar.h"
#include "zemor/lookup/pesquisa_sql.h"

namespace zemor::lookup {

DialogoPesquisa::DialogoPesquisa(const QString& objectName, QWidget* parent) : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Pesquisa "));
    setFont(forms::formFont());

    ToolBar1 = new forms::ToolBarStrip(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    B_OK = forms::makeToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), {}, QStringLiteral("ok"), ToolBar1);
    B_Cancela = forms::makeToolButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), {},
                                      QStringLiteral("cancela"), ToolBar1);
    B_Localiza = forms::makeToolButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                       QStringLiteral("Localiza um registro"), QStringLiteral("localiza"), ToolBar1);
    B_Tabela =
        forms::makeToolButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), {}, QStringLiteral(""), ToolBar1);
    for (QToolButton* button : {B_OK, B_Cancela, B_Localiza, B_Tabela}) ToolBar1->addTool(button);
    B_Tabela->hide();
    // DialogoComLinhaPesquisa enables it once there is a search text; other derived dialogs have
    // to do so themselves.
    B_Localiza->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    // The body takes all the height the tool bar leaves, through its stretch of 1.
    corpo_ = new QVBoxLayout;
    corpo_->setSpacing(2);
    layout->addLayout(corpo_, 1);

    // The actions get no shortcuts here; their keys arrive through teclaPrevia, which triggers
    // them.
    Pesquisar1 = new QAction(QStringLiteral("&Localizar"), this);
    Pesquisar1->setObjectName(QStringLiteral("Pesquisar1"));
    OK1 = new QAction(QStringLiteral("OK"), this);
    OK1->setObjectName(QStringLiteral("OK1"));
    Cancela1 = new QAction(QStringLiteral("Cancela"), this);
    Cancela1->setObjectName(QStringLiteral("Cancela1"));

    app::connectGuarded(B_OK, &QToolButton::clicked, this, [this](bool) { confirma(); });
    app::connectGuarded(B_Cancela, &QToolButton::clicked, this, [this](bool) { reject(); });
    app::connectGuarded(B_Localiza, &QToolButton::clicked, this, [this](bool) { B_LocalizaClick(); });
    app::connectGuarded(Pesquisar1, &QAction::triggered, this, [this](bool) { B_LocalizaClick(); });
    app::connectGuarded(OK1, &QAction::triggered, this, [this](bool) { confirma(); });
    app::connectGuarded(Cancela1, &QAction::triggered, this, [this](bool) { reject(); });

    teclas_ = std::make_unique<forms::KeyPreview>(
        this, [this](QWidget* focado, QKeyEvent* event) { return teclaPrevia(focado, event); });
}

// Defined here because deleting teclas_ needs the complete KeyPreview type, which the header only
// declares.
DialogoPesquisa::~DialogoPesquisa() = default;

// Creates the grid as a child of the dialog and remembers it for the Enter key. Placing it in
// corpo() is left to the caller.
forms::QueryGrid* DialogoPesquisa::criaGrade(const QString& objectName)
{
    grade_ = new forms::QueryGrid(this);
    grade_->setObjectName(objectName);
    QPalette cores = grade_->palette();
    cores.setColor(QPalette::Highlight, QColor(10, 36, 106));
    cores.setColor(QPalette::HighlightedText, Qt::white);
    cores.setColor(QPalette::Inactive, QPalette::Highlight, QColor(10, 36, 106));
    cores.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
    grade_->setPalette(cores);
    return grade_;
}

// Returns true for a key it has dealt with and false for the rest. F3 counts as dealt with even
// while Pesquisar1 is disabled.
bool DialogoPesquisa::teclaPrevia(QWidget* focado, QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F3:
        if (Pesquisar1->isEnabled()) Pesquisar1->trigger();
        return true;
    case Qt::Key_Escape: Cancela1->trigger(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focado != nullptr && enterPesquisa(focado)) {
            app::Application::instance().runGuarded([this] {
                B_LocalizaClick();
                // Skipped when the search throws, so the focus stays in the search row for a
                // correction. The search may also have closed the dialog, hence the visibility
                // test.
                if (grade_ != nullptr && isVisible()) grade_->setFocus();
            });
            return true;
        }
        OK1->trigger();
        return true;
    default: return false;
    }
}

void DialogoPesquisa::pesquisa()
{
    // Guarded here because a direct call does not pass through a guarded connection.
    app::Application::instance().runGuarded([this] { B_LocalizaClick(); });
}

void DialogoPesquisa::confirma()
{
    accept();
}

void DialogoPesquisa::reabre(db::Query& query, const QStringList& sql, const std::optional<QString>& valor)
{
    // Statement and value are saved before setSql, since afterwards the query holds the new ones.
    const QStringList anterior = query.sql();
    const bool tinhaValor = query.paramNames().contains(kParametroPesquisa);
    const QVariant valorAnterior = tinhaValor ? query.paramValue(kParametroPesquisa) : QVariant();
    try {
        query.setSql(sql);
        // Bound after setSql, because the parameter names must be those of the new statement. A
        // statement without the parameter opens without the value.
        if (valor && query.paramNames().contains(kParametroPesquisa)) query.bindText(kParametroPesquisa, *valor);
        query.open();
    } catch (...) {
        // The old value is bound before the old statement is opened again. That opening happens
        // whether or not the query was open when reabre was called.
        query.setSql(anterior);
        if (tinhaValor) query.bind(kParametroPesquisa, valorAnterior);
        try {
            query.open();
        } catch (...) {
            // The first error is the one the user must see.
        }
        // The inner handler has ended by now, so this rethrows the error of the new statement, not
        // one from reopening the old.
        throw;
    }
}

DialogoComLinhaPesquisa::DialogoComLinhaPesquisa(const QString& objectName, const QStringList& operadores,
                                                 QWidget* parent)
    : DialogoPesquisa(objectName, parent), Panel1(new LinhaPesquisa(operadores, this))
{
    // These repeat Panel1's pointers, so that dialog code can reach the controls directly; the
    // widgets still belong to Panel1.
    ComboBox1 = Panel1->ComboBox1;
    ComboBox2 = Panel1->ComboBox2;
    Word_Search = Panel1->Word_Search;
    RadioMaiuscula = Panel1->RadioMaiuscula;
    RadioMinuscula = Panel1->RadioMinuscula;
    RadioIdentico = Panel1->RadioIdentico;
    corpo()->addWidget(Panel1);
    // Blanks count as text here, although the search later trims them. textChanged also fires when
    // code sets the text.
    app::connectGuarded(Word_Search, &QLineEdit::textChanged, this,
                        [this](const QString& texto) { B_Localiza->setEnabled(!texto.isEmpty()); });
}

bool DialogoComLinhaPesquisa::enterPesquisa(QWidget* focado) const
{
    // Enter in the combo boxes or on the radio buttons therefore confirms the dialog.
    return focado == Word_Search;
}

}  // namespace zemor::lookup
