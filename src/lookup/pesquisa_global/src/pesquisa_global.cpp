/*
 * Runs the statement held by Query in a modal dialog and hands back one column of the row the user
 * picks. The query is run by showEvent rather than by Open, so the statement and the WordSearch
 * flag have to be set before Open is called. With that flag on, the typed text and the radio
 * buttons become a pattern bound to the statement's WordSearch parameter, at showing and again at
 * each search. A title click rewrites the statement's order and runs it again. An accepted row is
 * copied to resultados_, which lets GetResults answer after the query has closed.
 */
#include "zemor/lookup/pesquisa_global.h"

#include <QHBoxLayout>

#include <utility>
#include <vector>

#include "zemor/app/application.h"
#include "zemor/app/message_box.h"
#include "zemor/app/wait_cursor.h"
#include "zemor/db/database.h"
#include "zemor/db/query.h"
#include "zemor/forms/global_form5.h"
#include "zemor/forms/query_grid.h"
#include "zemor/lookup/pesquisa_sql.h"

namespace zemor::lookup {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

const QString kParametroWordSearch = QStringLiteral("WordSearch");

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : DialogoPesquisa(QStringLiteral("F_PesquisaGlobal"), parent)
{
    resize(426, 336);
    // B_Pesquisa, built below inside Panel1, starts the search in this dialog, so the inherited
    // button stays out of sight.
    B_Localiza->hide();
    Pesquisar1->setText(QStringLiteral("&Pesquisar"));
    Query = new db::Query(db::moduleDatabaseName(), this);
    Query->setObjectName(QStringLiteral("Query"));

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    RadioButton1 = new QRadioButton(QStringLiteral("Conteúdo"), Panel1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Iniciado por"), Panel1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(QStringLiteral("Finalizado por"), Panel1);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton1->setChecked(true);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    B_Pesquisa = new QPushButton(QStringLiteral("&Pesquisar"), Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    // Without this Qt may treat the button as the dialog's default, and Enter would then press it.
    B_Pesquisa->setAutoDefault(false);
    auto* linha = new QVBoxLayout(Panel1);
    linha->setContentsMargins(4, 2, 4, 2);
    auto* modos = new QHBoxLayout;
    modos->addWidget(Label1);
    for (QRadioButton* radio : {RadioButton1, RadioButton2, RadioButton3}) modos->addWidget(radio);
    modos->addStretch();
    auto* texto = new QHBoxLayout;
    texto->addWidget(Word_Search, 1);
    texto->addWidget(B_Pesquisa);
    linha->addLayout(modos);
    linha->addLayout(texto);

    DBGrid1 = criaGrade(QStringLiteral("DBGrid1"));
    DBGrid1->setQuery(Query);
    // Sorting belongs to the statement: OrdenaPeloTitulo changes the ORDER BY and runs the query
    // again, so the grid must not reorder the loaded rows itself.
    DBGrid1->setSortingInMemory(false);
    DBGrid1->setFitColumns(true);

    corpo()->addWidget(Panel1);
    corpo()->addWidget(DBGrid1, 1);

    app::connectGuarded(B_Pesquisa, &QPushButton::clicked, this, [this](bool) { B_LocalizaClick(); });
    app::connectGuarded(DBGrid1, &forms::QueryGrid::titleClicked, this,
                        [this](int column) { OrdenaPeloTitulo(DBGrid1, column); });
    app::connectGuarded(DBGrid1, &forms::QueryGrid::rowDoubleClicked, this, [this](int) { confirma(); });
}

TF_PesquisaGlobal::~TF_PesquisaGlobal()
{
    // Cleared only when the global points to this very object, so destroying another instance
    // leaves it alone.
    if (F_PesquisaGlobal == this) F_PesquisaGlobal = nullptr;
}

// Builds the pattern from the text and the checked mode. Typing "abc" gives "%ABC%" for
// RadioButton1, "ABC%" for RadioButton2 and "%ABC" for RadioButton3. An empty text leaves just the
// percent signs, "%%" or "%".
void TF_PesquisaGlobal::preenchePadrao()
{
    QString padrao = Word_Search->text();
    // Upper-casing goes character by character, which keeps the length: "ß" stays as it is, where
    // QString::toUpper would make it "SS".
    for (QChar& c : padrao) c = c.toUpper();
    padrao = aparado(padrao);
    if (RadioButton1->isChecked()) padrao = QLatin1Char('%') + padrao + QLatin1Char('%');
    if (RadioButton2->isChecked()) padrao += QLatin1Char('%');
    if (RadioButton3->isChecked()) padrao.prepend(QLatin1Char('%'));
    // The caller's statement decides whether and how it uses the pattern.
    if (Query->paramNames().contains(kParametroWordSearch.toLower())) Query->bindText(kParametroWordSearch, padrao);
}

// Runs the statement Query holds at this moment, so an order chosen by a title click stays in
// force; only the bound pattern changes.
void TF_PesquisaGlobal::B_LocalizaClick()
{
    const app::WaitCursor ampulheta;
    preenchePadrao();
    Query->close();
    Query->open();
}

bool TF_PesquisaGlobal::enterPesquisa(QWidget* focado) const
{
    // Focus on any widget inside Panel1 counts, the radio buttons and B_Pesquisa included, but not
    // while the search is switched off.
    return WordSearch && Panel1->isAncestorOf(focado);
}

void TF_PesquisaGlobal::showEvent(QShowEvent* event)
{
    DialogoPesquisa::showEvent(event);
    forms::centreOnScreen(this);
    Pesquisar1->setEnabled(WordSearch);
    // Emptied before preenchePadrao runs below, so the first listing uses the bare percent signs
    // and not the text of the previous use. The chosen radio button is not reset here.
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        preenchePadrao();
    } else {
        DBGrid1->setFocus();
    }
    // An error here leaves the dialog open on an empty grid.
    app::Application::instance().runGuarded([this] {
        Query->close();
        Query->open();
    });
}

QVariant TF_PesquisaGlobal::Open()
{
    // By the time exec returns, showEvent has opened the query and the user may have searched or
    // sorted, so the row number refers to the rows loaded last.
    const int resposta = exec();
    QVariant resultado;
    if (resposta == QDialog::Accepted) {
        const int row = DBGrid1->currentRow();
        if (row >= 0) {
            // The whole row is copied because the query is closed below. A ResultField outside 1
            // to fieldCount gives a null result, yet GetResults can still read the copied row.
            resultados_.resize(Query->fieldCount());
            for (int c = 0; c < Query->fieldCount(); ++c) resultados_[c] = Query->valueAt(row, c);
            if (ResultField >= 1 && ResultField <= Query->fieldCount()) resultado = resultados_.at(ResultField - 1);
        }
    }
    Query->close();
    return resultado;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    // Counts from 1 like ResultField: index 1 reads element 0. An index out of range gives a null
    // value.
    return index >= 1 && index <= resultados_.size() ? resultados_.at(index - 1) : QVariant();
}

QString sqlOrdenadaPeloTitulo(const QString& sql, const QString& coluna)
{
    const QString texto = sql;
    const QString minusculo = texto.toLower();
    const qsizetype where = minusculo.indexOf(QStringLiteral("where"));
    const qsizetype orderBy = minusculo.indexOf(QStringLiteral("order by"));
    // Up to the end, less the final line break.
    const auto ateOFim = [&](qsizetype inicio) { return texto.mid(inicio, texto.size() - 1 - inicio); };
    QString condicao, ordemAntiga, base = texto;
    if (where >= 0 && orderBy < 0) {
        // The 6 skips the five letters of "where" and one separator; the 9 used for "order by"
        // likewise skips eight characters and one separator.
        condicao = ateOFim(where + 6);
        base = texto.left(where);
    } else if (where < 0 && orderBy >= 0) {
        ordemAntiga = ateOFim(orderBy + 9);
        base = texto.left(orderBy);
    } else if (where >= 0 && orderBy >= 0) {
        condicao = texto.mid(where + 6, orderBy - where - 6);
        ordemAntiga = ateOFim(orderBy + 9);
        base = texto.left(where);
    }
    QString nova = base;
    if (!condicao.trimmed().isEmpty()) nova += QStringLiteral(" where ") + condicao.trimmed();
    const QString crescente = QStringLiteral(" ASC /* ORDER ASC */");
    // The direction is remembered nowhere but in the statement itself, so the text searched for
    // here must match, character for character, what an earlier call appended.
    const QString direcao = texto.contains(QStringLiteral(" order by ") + coluna + crescente)
                                ? QStringLiteral(" DESC /* ORDER DESC */")
                                : crescente;
    if (ordemAntiga != coluna) nova += QStringLiteral(" order by ") + coluna + direcao;
    return nova;
}

void TF_PesquisaGlobal::OrdenaPeloTitulo(forms::QueryGrid* grid, int column)
{
    const app::WaitCursor ampulheta;
    if (grid == nullptr || grid != DBGrid1 || column < 0 || column >= Query->fieldCount()) return;
    const QStringList anterior = Query->sql();
    // The added line break is the one sqlOrdenadaPeloTitulo expects to cut off; without it the
    // statement would lose its last character.
    const QString texto = anterior.join(QLatin1Char('\n')) + QLatin1Char('\n');
    std::vector<std::pair<QString, QVariant>> valores;
    for (const QString& nome : Query->paramNames()) valores.emplace_back(nome, Query->paramValue(nome));
    // Run after each setSql to put the saved values back. Parameters that never had a value and
    // names no longer in the statement are passed over.
    const auto devolveValores = [&] {
        for (const auto& [nome, valor] : valores)
            if (valor.isValid() && Query->paramNames().contains(nome)) Query->bind(nome, valor);
    };
    Query->setSql(QStringList{sqlOrdenadaPeloTitulo(texto, identificador(Query->fieldInfo(column).name))});
    devolveValores();
    try {
        Query->close();
        Query->open();
    } catch (const std::exception&) {
        // The earlier statement and its values are restored and run again, so the grid fills as
        // before the click. An error in this second run is not caught here.
        app::error(QStringLiteral("Erro no filtro!"), {}, this);
        Query->setSql(anterior);
        devolveValores();
        Query->close();
        Query->open();
    }
}

}  // namespace zemor::lookup
