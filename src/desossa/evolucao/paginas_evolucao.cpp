/*
 * Opens the section layouts from the Qt resources and turns one line of figures into the keys,
 * captions and cells that its readers share. Both sections build their rows from these functions,
 * so a line carries the same key and name on pages and in data sets.
 */
#include "zemor/desossa/evolucao/paginas_evolucao.h"

#include <QFile>

#include "zemor/report/layout_loader.h"

// Stands at global scope because Q_INIT_RESOURCE declares a function that cannot be found from
// inside a namespace. The explicit call keeps the layouts reachable even when a linker leaves an
// unreferenced resource object out.
static void initEvolucaoLayouts()
{
    Q_INIT_RESOURCE(evolucao_layouts);
}

namespace zemor::desossa {

std::unique_ptr<report::Report> carregaLayoutEvolucao(const QString& arquivo)
{
    initEvolucaoLayouts();
    return report::loadLayout(QStringLiteral(":/zemor/desossa/evolucao/layouts/") + arquivo);
}

QString chaveFamilia(const FiguraRendimento& f)
{
    // The bar keeps the two parts apart: operation "1" with family 23 gives "1|23", while "12"
    // with 3 gives "12|3".
    return f.operacao + u'|' + QString::number(f.codigoFamilia);
}

QString tituloFamilia(const FiguraRendimento& f)
{
    return QStringLiteral("Operação: %1     Família: %2 - %3")
        .arg(nomeOperacao(f.operacao))
        .arg(f.codigoFamilia)
        .arg(f.nomeFamilia);
}

QString textoLinha(const FiguraRendimento& f)
{
    // The leading spaces indent groups under their family and products under their groups. The
    // group code is trimmed first, since it arrives padded as printed.
    switch (f.nivel) {
    case NivelFigura::Familia: return QStringLiteral("Produtos (total da família)");
    case NivelFigura::Grupo: return QStringLiteral("   ") + f.codigoGrupo.trimmed() + u' ' + f.grupo;
    case NivelFigura::Produto:
        return QStringLiteral("         ") + QString::number(f.codigoProduto) + u' ' + f.descricaoProduto;
    }
    return {};
}

QString nomeNivel(NivelFigura nivel)
{
    switch (nivel) {
    case NivelFigura::Familia: return QStringLiteral("FAMILIA");
    case NivelFigura::Grupo: return QStringLiteral("GRUPO");
    case NivelFigura::Produto: return QStringLiteral("PRODUTO");
    }
    return {};
}

QString periodoCurto(const Periodo& p)
{
    const QString formato = QStringLiteral("dd/MM");
    return p.inicio.toString(formato) + QStringLiteral(" a ") + p.fim.toString(formato);
}

std::vector<TabelaMemoria::Coluna> colunasDaLinha()
{
    using db::FieldType;
    // valoresDaLinha must give its values in this same order.
    return {{"NIVEL", FieldType::Text},         {"OPERACAO", FieldType::Text},
            {"TIPO_PROCESSO", FieldType::Text}, {"CODIGO_FAMILIA", FieldType::Integer},
            {"NOME_FAMILIA", FieldType::Text},  {"TIPO", FieldType::Text},
            {"CODIGO_GRUPO", FieldType::Text},  {"GRUPO", FieldType::Text}};
}

std::vector<QVariant> valoresDaLinha(const FiguraRendimento& f)
{
    return {nomeNivel(f.nivel), f.operacao, nomeOperacao(f.operacao), f.codigoFamilia,
            f.nomeFamilia,      f.tipo,     f.codigoGrupo.trimmed(),  f.grupo};
}

}  // namespace zemor::desossa
