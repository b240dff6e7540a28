/*
 * Fills the page header's elements, which it finds by name, from the run's filters and labels. One
 * function writes the filter summary; the other swaps four database fields for plain labels when
 * the run has no rows. Nothing is kept between calls, so each call sets the captions and the
 * visibility it governs in full, and no text from an earlier fill stays behind.
 */
#include "zemor/desossa/bandas/cabecalho_relatorio.h"

#include <QRegularExpression>
#include <QStringList>

namespace zemor::desossa {

namespace {

// Code 12 with the label "Norte" gives "12 - Norte".
QString codigoERotulo(int codigo, const QString& rotulo)
{
    return QString::number(codigo) + QStringLiteral(" - ") + rotulo;
}

}  // namespace

QString listaOrdensProducao(const QString& ordensProducao)
{
    QStringList ordens;
    // "\r\n" stands first in the pattern so that a Windows line end counts as one break. " 101
    // \r\n\r\n102" gives "101, 102"; a box of blank lines gives an empty string.
    for (const QString& linha : ordensProducao.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        const QString ordem = linha.trimmed();
        if (!ordem.isEmpty()) ordens << ordem;
    }
    return ordens.join(QStringLiteral(", "));
}

void preencheCabecalho(report::Report& relatorio, const FiltrosRelatorio& filtros, const RotulosRelatorio& rotulos)
{
    relatorio.element(QStringLiteral("ppLabel30")).setCaption(rotulos.descricaoLinha);
    relatorio.element(QStringLiteral("ppLabel32")).setCaption(codigoERotulo(filtros.codigoFamilia, rotulos.familia));
    relatorio.element(QStringLiteral("ppLabel33")).setCaption(codigoERotulo(filtros.numeroLote, rotulos.lote));
    report::Element& recepcao = relatorio.element(QStringLiteral("ppLabelRecepcaoProduto"));
    relatorio.element(QStringLiteral("ppLabel40")).setVisible(rotulos.mostraRecepcao);
    recepcao.setVisible(rotulos.mostraRecepcao);
    recepcao.setCaption(rotulos.mostraRecepcao ? codigoERotulo(rotulos.recepcaoProduto, rotulos.recepcao) : QString());
    // Trimming before the test makes a box of spaces and line breaks count as blank, so the label
    // prints instead of an empty list.
    relatorio.element(QStringLiteral("ppLabel41"))
        .setCaption(filtros.ordensProducao.trimmed().isEmpty() ? rotulos.ordensProducao
                                                               : listaOrdensProducao(filtros.ordensProducao));
}

void preencheCabecalhoSemDados(report::Report& relatorio, bool semDados, const FiltrosRelatorio& filtros,
                               const CabecalhoFiltros& cabecalho, const QString& formatoData)
{
    const struct {
        const char* campo;
        const char* rotulo;
        QString texto;
    } pares[] = {
        {"ppDBEmpresa", "ppLabelEmpresaFiltro", cabecalho.empresa},
        {"ppDBDataMovimento", "ppLabelDataMovimentoFiltro", filtros.dataMovimento.toString(formatoData)},
        {"ppDBDataMovimentoFinal", "ppLabelDataMovimentoFinalFiltro", filtros.dataMovimentoFinal.toString(formatoData)},
        {"ppDBTabelaMae", "ppLabelTabelaMaeFiltro", cabecalho.tabelaMae},
    };
    // In each pair exactly one element is visible: the database field with data, the label
    // without.
    for (const auto& par : pares) {
        relatorio.element(QString::fromLatin1(par.campo)).setVisible(!semDados);
        report::Element& rotulo = relatorio.element(QString::fromLatin1(par.rotulo));
        rotulo.setVisible(semDados);
        rotulo.setCaption(semDados ? par.texto : QString());
    }
}

}  // namespace zemor::desossa
