#pragma once

#include <QDialog>

#include <memory>

#include "zemor/desossa/detalhe/origem_valor.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zemor::forms {
class QueryGrid;
}

namespace zemor::desossa {

// "Origem do valor": the production orders behind a figure and, for the
// order chosen, its lots and weighings; each grid sorts by a title click,
// "Localizar" moves to the first row holding the text, Ctrl+C copies the
// selected rows, the two buttons export every level through the module's
// exports; a computed figure carries a note on how it was split. Esc closes
// it and leaves whatever opened it as it was.
class DialogoOrigemValor : public QDialog {
    Q_OBJECT
public:
    DialogoOrigemValor(const FiltrosRelatorio& filtros, const FiguraDetalhe& figura, QWidget* parent = nullptr);
    ~DialogoOrigemValor() override;

    forms::QueryGrid* gradeOrdens() const { return ordens_; }
    forms::QueryGrid* gradeLotes() const { return lotes_; }
    forms::QueryGrid* gradePesagens() const { return pesagens_; }
    QLineEdit* localizar() const { return localizar_; }
    QLabel* aviso() const { return aviso_; }
    QPushButton* botaoPlanilha() const { return planilha_; }
    QPushButton* botaoCsv() const { return csv_; }

    // The selected rows of the focused grid (its current row when none is
    // selected) as tab-separated text headed by the titles.
    QString textoSelecionado() const;
    // Every level of the figure as one workbook, a sheet each; the orders as a CSV file.
    void exportaPlanilha(const QString& caminho);
    void exportaCsv(const QString& caminho);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void abreOrdem();
    void procura(const QString& texto);
    forms::QueryGrid* gradeAtiva() const;

    FiltrosRelatorio filtros_;
    OrigemValor origem_;
    OrigemValor daOrdem_;  // the chosen order's lots and weighings
    db::Query* ordensAbertas_ = nullptr;
    QLabel* titulo_ = nullptr;
    QLabel* aviso_ = nullptr;  // how a computed figure was split
    QLineEdit* localizar_ = nullptr;
    forms::QueryGrid* ordens_ = nullptr;
    QTabWidget* abas_ = nullptr;
    forms::QueryGrid* lotes_ = nullptr;
    forms::QueryGrid* pesagens_ = nullptr;
    QPushButton* planilha_ = nullptr;
    QPushButton* csv_ = nullptr;
};

}  // namespace zemor::desossa
