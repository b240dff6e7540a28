/*
 * Lays out the search row and turns the state of its controls into a condition. The operators come
 * from the constructor, while the column list starts empty and has to be filled by the dialog
 * before condicao() is of use.
 */
#include "zemor/lookup/linha_pesquisa.h"

#include <QHBoxLayout>

namespace zemor::lookup {

LinhaPesquisa::LinhaPesquisa(const QStringList& operadores, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(120);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(operadores);
    Word_Search = new QLineEdit(this);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), this);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), this);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), this);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    // The radio buttons share a parent, so Qt keeps one of them checked at a time, beginning with
    // this one.
    RadioMaiuscula->setChecked(true);

    auto* modos = new QVBoxLayout;
    modos->setSpacing(0);
    for (QRadioButton* radio : {RadioMaiuscula, RadioMinuscula, RadioIdentico}) modos->addWidget(radio);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(ComboBox1);
    row->addWidget(ComboBox2);
    row->addWidget(Word_Search, 1);
    row->addLayout(modos);
}

ModoCaixa LinhaPesquisa::modo() const
{
    if (RadioMinuscula->isChecked()) return ModoCaixa::Minusculas;
    if (RadioIdentico->isChecked()) return ModoCaixa::Identico;
    return ModoCaixa::Maiusculas;
}

Comparacao LinhaPesquisa::condicao() const
{
    // Column "Nome", "Iniciado", Maiúsculas and "ana" give WHERE zemor_maiusculas("Nome") LIKE
    // :valor_pesquisa with the value "ANA%". A list showing no operator yields an empty name, on
    // which Predicado throws.
    return condicaoPesquisa(ComboBox1->currentText(), ComboBox2->currentText(), modo(), Word_Search->text());
}

void LinhaPesquisa::seleciona(QComboBox* lista, int posicao)
{
    // In a list of 4, position 4 selects index 3, while 0 and 5 select nothing.
    lista->setCurrentIndex(posicao >= 1 && posicao <= lista->count() ? posicao - 1 : -1);
}

}  // namespace zemor::lookup
