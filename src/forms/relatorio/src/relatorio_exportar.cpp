/*
 * Lets the user pick a format and a path, then saves through a hidden report form that does the
 * actual export. The combo box index steers both the file dialog and saving: 0 means Excel and
 * anything else PDF. The query or the report must have been set for the chosen format, or saving
 * throws an error. The hidden form is made in the constructor and deleted in FormDestroy(), so the
 * exports rely on the dialog still being in use.
 */
#include "zemor/forms/relatorio_exportar.h"

#include <QGridLayout>
#include <QStyle>

#include "zemor/app/application.h"
#include "zemor/app/message_box.h"
#include "zemor/forms/exportacao/erro_exportacao.h"
#include "zemor/forms/print_form5.h"

namespace zemor::forms {

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent) : TF_Consult_Form5(parent)
{
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setWindowTitle(QStringLiteral("Exportar"));

    B_Localiza->setText(QStringLiteral("&Salvar"));
    B_Localiza->setToolTip(QStringLiteral("Salvar"));
    b_detalhe->hide();
    b_imprime->hide();

    Label1 = new QLabel(QStringLiteral("Formato"), clientArea());
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cxComboFormaExportar = new QComboBox(clientArea());
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    // The order counts: the other methods go by the index, with Excel at 0.
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    cxComboFormaExportar->setFixedWidth(219);

    Label11 = new QLabel(QStringLiteral("Caminho"), clientArea());
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caminho = new QLineEdit(clientArea());
    caminho->setObjectName(QStringLiteral("caminho"));
    caminho->setFixedWidth(331);
    b_arquivo = new QToolButton(clientArea());
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setAutoRaise(true);
    b_arquivo->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));

    SaveDialog1.kind = app::FileDialogKind::Save;
    SaveDialog1.caption = QStringLiteral("Salvar como");
    // The suffix suits Excel, the format FormShow() selects; b_arquivoClick() replaces it for PDF.
    SaveDialog1.defaultSuffix = QStringLiteral("xlsx");

    auto* grade = new QGridLayout(clientArea());
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(cxComboFormaExportar, 0, 1, Qt::AlignLeft);
    grade->addWidget(Label11, 1, 0);
    grade->addWidget(caminho, 1, 1);
    grade->addWidget(b_arquivo, 1, 2);
    // The empty fourth column and third row take the spare space, keeping the fields together at
    // the top left.
    grade->setColumnStretch(3, 1);
    grade->setRowStretch(2, 1);
    setTabOrder(cxComboFormaExportar, caminho);
    // The tool bar's height is added so that the area below it keeps its 168 pixels whatever the
    // bar measures.
    resize(489, 168 + Panel_ToolBar->height());

    app::connectGuarded(b_arquivo, &QToolButton::clicked, this, [this](auto&&...) { b_arquivoClick(b_arquivo); });
    FormCreate();
}

TF_RelatorioExportar::~TF_RelatorioExportar() = default;

void TF_RelatorioExportar::FormCreate()
{
    // A child, so that even a dialog deleted without being released takes it along.
    F_Print_Form5 = new TF_Print_Form5(this);
    // This form is there for its export methods and is not meant to be seen.
    F_Print_Form5->hide();
}

void TF_RelatorioExportar::FormShow()
{
    TF_Consult_Form5::FormShow();
    // Each showing starts on Excel, while a path already entered stays.
    cxComboFormaExportar->setCurrentIndex(0);
}

void TF_RelatorioExportar::FormDestroy()
{
    TF_Consult_Form5::FormDestroy();
    // Deleting through the guarded pointer turns it null and takes the form off the dialog's
    // children, so it is not deleted a second time with the dialog. A pointer that is already null
    // does no harm.
    delete F_Print_Form5.data();
}

void TF_RelatorioExportar::b_arquivoClick(QObject*)
{
    // Works on a copy, so the PDF suffix does not stay behind in SaveDialog1 for a later Excel
    // choice.
    app::FileDialogRequest pedido = SaveDialog1;
    // The dialog starts from the path now in the field.
    pedido.directory = caminho->text();
    // A name typed without an extension takes the chosen format's.
    if (cxComboFormaExportar->currentIndex() != 0) {
        pedido.defaultSuffix = QStringLiteral("pdf");
        pedido.filter = QStringLiteral("PDF (*.pdf);;Todos os arquivos (*)");
    } else {
        pedido.filter = QStringLiteral("Planilha do Excel (*.xlsx);;Todos os arquivos (*)");
    }
    const QString escolhido = app::askFileName(pedido, this);
    // An empty answer means no file was chosen, and the path already entered is kept.
    if (!escolhido.isEmpty()) caminho->setText(escolhido);
}

// Saves in the chosen format. The path is checked first, then the source that format needs: the
// report for PDF, the query for Excel. A missing path gives a message and returns the focus to the
// field, while a missing source throws.
void TF_RelatorioExportar::B_LocalizaClick(QObject* sender)
{
    TF_Consult_Form5::B_LocalizaClick(sender);
    if (caminho->text().isEmpty()) {
        app::information(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"), {},
                         this);
        caminho->setFocus();
        return;
    }
    if (cxComboFormaExportar->currentIndex() != 0) {
        if (ppRelatorio == nullptr) throw ErroExportacao(QStringLiteral("Não há relatório para exportar em PDF."));
        // A path that already names a PDF is used as it is.
        QString arquivo = caminho->text();
        // Completes the name before the export, so the question about overwriting concerns the
        // file really written. "vendas" becomes "vendas.pdf", "vendas.PDF" stays, and
        // "vendas.xlsx" becomes "vendas.xlsx.pdf".
        if (!arquivo.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) arquivo += QStringLiteral(".pdf");
        F_Print_Form5->exportar_pdf(*ppRelatorio, arquivo);
    } else {
        if (Q_Registro == nullptr) throw ErroExportacao(QStringLiteral("Não há consulta para exportar."));
        // The spreadsheet path is passed on as it stands in the field. Errors in writing are shown
        // by the export itself and do not come back here.
        F_Print_Form5->exportar_excel2(*Q_Registro, caminho->text());
    }
}

}  // namespace zemor::forms
