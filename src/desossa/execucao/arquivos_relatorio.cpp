// The run's files: the data sets as CSV files in one folder and as one
// workbook, and the pages as a PDF file; named here once, put in place together.
#include <QFileInfo>

#include <memory>
#include <optional>
#include <vector>

#include "zemor/desossa/execucao/execucao_relatorio.h"
#include "zemor/desossa/execucao/secoes_pedidas.h"
#include "zemor/forms/exportacao/atomic_file.h"
#include "zemor/forms/exportacao/csv.h"
#include "zemor/forms/exportacao/pasta_saida.h"
#include "zemor/forms/exportacao/planilha.h"

namespace zemor::desossa {

namespace {

// What a run writes into its folder; a folder holding only these is an earlier run's output.
QStringList arquivosDeUmaExecucao()
{
    return QStringList{QStringLiteral("relatorio.csv"), QStringLiteral("sub_relatorio_*.csv")} + arquivosDasSecoes();
}

QString parteDoNome(QString texto)
{
    for (QChar& c : texto)
        if (!c.isLetterOrNumber()) c = u'_';
    return texto.isEmpty() ? QStringLiteral("_") : texto;
}

// The data set's sheet name, at most 31 characters: "relatorio", then
// "NNN_<operation>_<family>" in print order ("contrato_NNN_..." with the contract split).
QString nomeConjunto(const ConjuntoDados& conjunto, bool contrato)
{
    if (conjunto.numero == 0) return QStringLiteral("relatorio");
    return QStringLiteral("%1%2_%3_%4")
        .arg(contrato ? QStringLiteral("contrato_") : QString())
        .arg(conjunto.numero, 3, 10, QLatin1Char('0'))
        .arg(parteDoNome(conjunto.operacao))
        .arg(conjunto.codigoFamilia);
}

// Its CSV file: "relatorio.csv", then "sub_relatorio_" and the sheet name.
QString nomeArquivoCsv(const ConjuntoDados& conjunto, const QString& nome)
{
    return conjunto.numero == 0 ? nome + QStringLiteral(".csv") : QStringLiteral("sub_relatorio_%1.csv").arg(nome);
}

QString absoluto(const QString& caminho)
{
    return QFileInfo(caminho).absoluteFilePath();
}

}  // namespace

QStringList ExecucaoRelatorio::gravaArquivos(const DestinosRelatorio& destinos)
{
    QStringList arquivos;
    // Made only once the request has been checked and the run prepared.
    std::optional<forms::PastaSaida> pasta;
    if (!destinos.pastaCsv.isEmpty()) pasta.emplace(destinos.pastaCsv, arquivosDeUmaExecucao());
    std::optional<forms::PastaDeTrabalho> planilha;
    if (!destinos.planilha.isEmpty()) planilha.emplace(destinos.planilha, forms::Nulos::EmBranco);

    if (pasta || planilha) {
        const bool contrato = filtros_.quebraContratoVendaExportacao;
        percorreConjuntos([&](const ConjuntoDados& conjunto) {
            const QString nome = nomeConjunto(conjunto, contrato);
            if (planilha) planilha->adicionaFolha(nome, conjunto.consulta, forms::colunasPorNome(conjunto.consulta));
            if (!pasta) return;
            const QString arquivo = nomeArquivoCsv(conjunto, nome);
            forms::escreveCsv(conjunto.consulta, pasta->caminhoTemporario(arquivo), pasta->caminhoFinal(arquivo));
            arquivos << absoluto(pasta->caminhoFinal(arquivo));
        });
        for (const auto& secao : secoes_) {
            for (const ConjuntoSecao& conjunto : secao->conjuntos()) {
                if (planilha) planilha->adicionaFolha(conjunto.nome, *conjunto.dados, forms::colunasPorNome(*conjunto.dados));
                if (!pasta) continue;
                const QString arquivo = conjunto.nome + QStringLiteral(".csv");
                forms::escreveCsv(*conjunto.dados, pasta->caminhoTemporario(arquivo), pasta->caminhoFinal(arquivo));
                arquivos << absoluto(pasta->caminhoFinal(arquivo));
            }
        }
    }
    // Half the output would look like all of it: the files appear together or none does.
    std::vector<forms::TemporarySibling*> juntos;
    if (planilha) {
        planilha->fecha();
        juntos.push_back(&planilha->arquivo());
    }
    if (pasta) juntos.push_back(&pasta->pasta());
    std::unique_ptr<forms::AtomicFile> pdf;
    if (!destinos.pdf.isEmpty()) {
        pdf = preparaPdf(destinos.pdf);
        juntos.push_back(&pdf->staged());
    }
    if (!juntos.empty()) forms::commitTogether(juntos);
    if (!destinos.pdf.isEmpty()) arquivos << absoluto(destinos.pdf);
    if (planilha) arquivos << absoluto(destinos.planilha);
    return arquivos;
}

}  // namespace zemor::desossa
