#include <QVariant>

#include <array>

#include "zemor/db/query.h"
#include "zemor/desossa/execucao/execucao_relatorio.h"

namespace zemor::desossa {

namespace {

// The report opens the output at the start of each family's material-type
// group, inside its operation: the groups ppGroup11, ppGroup6 and ppGroup4 of
// the layout break on these columns.
constexpr std::array colunasQuebra{"TIPO_PROCESSO", "CODIGO_FAMILIA", "TIPO"};

bool iniciaFamilia(const db::Query& q, int linha)
{
    if (linha == 0) return true;
    for (const char* coluna : colunasQuebra) {
        const int c = q.fieldIndex(QString::fromLatin1(coluna));
        if (q.valueAt(linha, c) != q.valueAt(linha - 1, c)) return true;
    }
    return false;
}

}  // namespace

void ExecucaoRelatorio::percorreConjuntos(const std::function<void(const ConjuntoDados&)>& consumidor)
{
    db::Query& principal = consultas_.Q_Relatorio();
    consumidor(ConjuntoDados{0, QString(), 0, principal});
    int numero = 0;
    for (int linha = 0; linha < principal.rowCount(); ++linha) {
        if (!iniciaFamilia(principal, linha)) continue;
        principal.setRecNo(linha);
        consultas_.AbreSubRelatorio(filtros_);
        consumidor(ConjuntoDados{++numero, principal.value(QStringLiteral("OPERACAO")).toString(),
                                 principal.value(QStringLiteral("CODIGO_FAMILIA")).toLongLong(),
                                 consultas_.subRelatorioAtivo(filtros_)});
    }
}

}  // namespace zemor::desossa
