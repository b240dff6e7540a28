/*
 * Shows a caller's SELECT in a grid, filters it by one column and by an active flag, and returns
 * the chosen row or the checked rows as text. Open reads parametrosPesquisa, opens the query once
 * to learn its columns, fills the search row and shows the dialog; showEvent then runs the first
 * real search. Each search builds its statement anew from parametrosPesquisa, so the parameters
 * must survive until the dialog closes. They are reset by done on cancel, and by Open after OK or
 * a failed preparation.
 */
#include "zemor/lookup/pesquisa_global5_report.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <stdexcept>

#include "zemor/app/application.h"
#include "zemor/app/message_box.h"
#include "zemor/app/wait_cursor.h"
#include "zemor/db/database.h"
#include "zemor/db/query.h"
#include "zemor/forms/global_form5.h"
#include "zemor/forms/query_grid.h"
#include "zemor/forms/query_table_model.h"
#include "zemor/forms/value_text.h"
#include "zemor/forms/sql_markers.h"
#include "zemor/lookup/botoes_marcacao.h"

namespace zemor::lookup {

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : DialogoComLinhaPesquisa(QStringLiteral("F_PesquisaGlobal5Report"), operadoresPesquisa(), parent)
{
    resize(526, 380);
    Query = new db::Query(db::moduleDatabaseName(), this);
    Query->setObjectName(QStringLiteral("Query"));

    pnlAtivo = new QWidget(this);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    auto* ativoRow = new QHBoxLayout(pnlAtivo);
    ativoRow->setContentsMargins(6, 0, 6, 0);
    ativoRow->addWidget(chkAtivos);
    ativoRow->addWidget(chkInativos);
    ativoRow->addStretch();

    cxGrid1 = criaGrade(QStringLiteral("cxGrid1"));
    cxGrid1->setQuery(Query);
    // Paints a row red when its active flag is anything but "1". Both members are read at each
    // call, so Open can change them without installing the function again.
    cxGrid1->tableModel()->setRowColour([this](int row) -> std::optional<QColor> {
        if (!filtroAtivo_ || posicaoAtivo_ < 0) return std::nullopt;
        return forms::valueText(Query->valueAt(row, posicaoAtivo_)) == QStringLiteral("1")
                   ? std::nullopt
                   : std::optional(QColor(Qt::red));
    });

    pnlMultiplasSelecao = new QWidget(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    const BotoesMarcacao botoes = criaBotoesMarcacao(pnlMultiplasSelecao, cxGrid1);
    b_SelecionarTodos = botoes.selecionarTodos;
    b_DesmarcarTodos = botoes.desmarcarTodos;
    b_InverterSelecao = botoes.inverterSelecao;

    corpo()->addWidget(pnlAtivo);
    corpo()->addWidget(cxGrid1, 1);
    corpo()->addWidget(pnlMultiplasSelecao);

    // The clicked signal comes from the user alone; the setChecked calls in showEvent do not raise
    // it, so they start no extra search.
    for (QCheckBox* check : {chkAtivos, chkInativos})
        app::connectGuarded(check, &QCheckBox::clicked, this, [this](bool) { B_LocalizaClick(); });
    app::connectGuarded(cxGrid1, &forms::QueryGrid::rowDoubleClicked, this,
                        [this](int row) { cxGrid1DBTableView1DblClick(row); });

    LimpaParametros();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report()
{
    if (F_PesquisaGlobal5Report == this) F_PesquisaGlobal5Report = nullptr;
}

void TF_PesquisaGlobal5Report::LimpaParametros()
{
    parametrosPesquisa = TParametrosPesquisa{};
}

// Always the plain statement without conditions. Because B_LocalizaClick starts from it and not
// from Query's current text, the flag line it appends cannot pile up from one search to the next.
QStringList TF_PesquisaGlobal5Report::instrucao() const
{
    return {QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "), forms::kMarcadorWhere,
            forms::kMarcadorOrderBy};
}

void TF_PesquisaGlobal5Report::MontaSQL()
{
    Query->close();
    Query->setSql(instrucao());
    Query->open();
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    try {
        // A reference, not a copy: the name written to parametrosPesquisa.nomeCampoAtivo below is
        // seen through p in the lines after it.
        const TParametrosPesquisa& p = parametrosPesquisa;
        multiplo_ = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multiplo_);
        // Looks for the letters anywhere in the statement, not for a column. When no column has
        // that name, posicaoAtivo_ stays -1 and linhaAtivo uses the name itself.
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QStringLiteral("ATIVO")))
            parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
        filtroAtivo_ = !p.nomeCampoAtivo.isEmpty();
        pnlAtivo->setVisible(filtroAtivo_);
        chkAtivos->setVisible(!p.EscondeCheckAtivoInativo);
        chkInativos->setVisible(!p.EscondeCheckAtivoInativo);

        MontaSQL();

        Panel1->show();
        B_Localiza->show();
        Pesquisar1->setEnabled(true);

        QStringList nomes;
        posicaoAtivo_ = -1;
        // Takes the flag column out of the searchable names and notes its position. Only the
        // field's name is upper-cased for the comparison, so nomeCampoAtivo must already be in
        // upper case.
        for (int i = 0; i < Query->fieldCount(); ++i) {
            const QString nome = Query->fieldInfo(i).name;
            if (filtroAtivo_ && nome.toUpper() == p.nomeCampoAtivo)
                posicaoAtivo_ = i;
            else
                nomes.append(nome);
        }
        // The selection column is recognised only in multiple mode and only as the first name. It
        // does not count towards the column limit.
        const bool temSel = multiplo_ && !nomes.isEmpty() && nomes.first().toUpper() == kCampoSelecao;
        if (nomes.size() - (temSel ? 1 : 0) > kMaxColunasDados)
            throw std::runtime_error("A pesquisa tem mais colunas do que a grade comporta.");

        cxGrid1->tableModel()->setCheckField(multiplo_ ? kCampoSelecao : QString());
        cxGrid1->setHiddenFields(posicaoAtivo_ >= 0 ? QStringList{Query->fieldInfo(posicaoAtivo_).name}
                                                    : QStringList{});
        // The count still includes the selection column, which leaves the list just below, but not
        // the flag column.
        cxGrid1->setFitColumns(nomes.size() > 3);
        cxGrid1->clearSorting();
        if (temSel) nomes.removeFirst();

        ComboBox1->clear();
        ComboBox1->addItems(nomes);
        // Counts the names left in the list. With SEL, CODIGO, ATIVO, NOME in multiple mode the
        // list is CODIGO, NOME, so the default of 2 selects NOME.
        LinhaPesquisa::seleciona(ComboBox1, p.DefaultField.toInt());
        LinhaPesquisa::seleciona(ComboBox2, p.DefaultOperator.toInt());
    } catch (const std::exception& e) {
        // The dialog was never shown, so done does not run and the parameters have to be reset
        // here.
        LimpaParametros();
        app::Application::instance().handleException(e);
        return std::nullopt;
    }

    std::optional<QStringList> lista;
    if (exec() == QDialog::Accepted) {
        try {
            // Must run before LimpaParametros and before the query closes, as it reads ResultField
            // and the loaded rows. If it throws, lista stays nullopt, the same as a cancel.
            lista = resultado();
        } catch (const std::exception& e) {
            app::Application::instance().handleException(e);
        }
        LimpaParametros();
    }
    Query->close();
    return lista;
}

// Single mode gives one text for each column, all of them empty when no row is current. Multiple
// mode walks the query's rows: with ResultField 1, columns SEL, CODIGO, NOME and marks 1, 0, 1, it
// returns CODIGO of the first and third rows.
QStringList TF_PesquisaGlobal5Report::resultado() const
{
    QStringList lista;
    if (!multiplo_) {
        const int row = cxGrid1->currentRow();
        for (int c = 0; c < Query->fieldCount(); ++c)
            lista.append(row < 0 ? QString() : forms::valueText(Query->valueAt(row, c)));
        return lista;
    }
    const int coluna = parametrosPesquisa.ResultField.toInt();
    if (coluna < 0 || coluna >= Query->fieldCount())
        throw std::runtime_error("A coluna de resultado da pesquisa não existe.");
    const int sel = Query->fieldIndex(kCampoSelecao);
    for (int row = 0; row < Query->rowCount(); ++row) {
        // A lone row is taken whether marked or not, which lets B_LocalizaClick confirm it without
        // checking it first.
        if (Query->rowCount() == 1 || (sel >= 0 && Query->valueAt(row, sel).toLongLong() == 1))
            lista.append(forms::valueText(Query->valueAt(row, coluna)));
    }
    return lista;
}

// Gives "AND campo = 1" for Ativos alone, "AND campo = 0" for Inativos alone and an empty line for
// both. With neither checked it would filter the inactive ones, so B_LocalizaClick turns that case
// away beforehand.
QString TF_PesquisaGlobal5Report::linhaAtivo() const
{
    const bool ativos = chkAtivos->isChecked();
    const bool inativos = chkInativos->isChecked();
    if (ativos && inativos) return {};
    QString campo;
    if (posicaoAtivo_ >= 0) {
        campo = identificador(Query->fieldInfo(posicaoAtivo_).name);
    } else {
        // No such column: the name stands as the caller wrote it, and the
        // database says what is wrong with it.
        static const QRegularExpression nomeSimples(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        // The name goes into the statement as plain text, so only letters, digits and underscores
        // are let through, with no digit first.
        if (!nomeSimples.match(parametrosPesquisa.nomeCampoAtivo).hasMatch())
            throw std::runtime_error("Nome inválido para a coluna de situação: " +
                                     parametrosPesquisa.nomeCampoAtivo.toStdString());
        campo = parametrosPesquisa.nomeCampoAtivo;
    }
    return QStringLiteral("AND %1 = %2").arg(campo, ativos ? QStringLiteral("1") : QStringLiteral("0"));
}

void TF_PesquisaGlobal5Report::B_LocalizaClick()
{
    const bool confirmaUmaLinha = !pesquisaAoMostrar_;
    if (filtroAtivo_ && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        app::information(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"), {}, this);
        // Leaves before the query is touched, so the rows already listed stay.
        return;
    }
    const app::WaitCursor ampulheta;
    const Comparacao condicao = Panel1->condicao();
    QStringList sql = comCondicao(instrucao(), condicao.sql);
    if (filtroAtivo_) sql.append(linhaAtivo());
    reabre(*Query, sql, condicao.valor);
    if (Query->rowCount() == 1 && confirmaUmaLinha) confirma();
}

void TF_PesquisaGlobal5Report::showEvent(QShowEvent* event)
{
    DialogoComLinhaPesquisa::showEvent(event);
    Word_Search->setFocus();
    Word_Search->selectAll();
    // Both boxes are set before the search below, so each use starts with the active rows only,
    // whatever was checked last time.
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    // The search as the dialog appears never confirms it.
    pesquisaAoMostrar_ = true;
    app::Application::instance().runGuarded([this] { B_LocalizaClick(); });
    // Reached even when the search fails, because runGuarded handles the error; from here on a
    // search that leaves one row confirms.
    pesquisaAoMostrar_ = false;
}

void TF_PesquisaGlobal5Report::done(int result)
{
    // Covers each way of closing without OK. On OK the parameters are kept, as Open still needs
    // ResultField to build the list.
    if (result != QDialog::Accepted) LimpaParametros();
    DialogoComLinhaPesquisa::done(result);
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(int row)
{
    if (Query->isEmpty() || row < 0) return;
    // Marks the row so that resultado includes it, along with those already checked. Single mode
    // needs no mark, since it reads the current row.
    if (multiplo_) Query->setValueAt(row, Query->fieldIndex(kCampoSelecao), qlonglong(1));
    confirma();
}

}  // namespace zemor::lookup
