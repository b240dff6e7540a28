/*
 * Writes the report as a PDF and, on request, the same data sets as a workbook. executaRelatorio
 * parses the options, installs the server routines, opens the connection and calls gravaRelatorio,
 * which checks the filters, prepares the run and writes. The connection has to be attached before
 * gravaRelatorio starts and to outlive it, because the filter checks and the run work on that
 * database.
 */
#include "zemor/host/relatorio_pdf.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

#include "zemor/db/database.h"
#include "zemor/db/session.h"
#include "zemor/desossa/execucao/execucao_relatorio.h"
#include "zemor/forms/exportacao/atomic_file.h"
#include "zemor/forms/exportacao/planilha.h"
#include "zemor/host/exportacao.h"
#include "zemor/host/server_routines.h"

namespace zemor::host {

namespace {

// The connection the module would get from the host, as "Data_Base"; closed
// also when the run fails.
class ConexaoRelatorio {
public:
    explicit ConexaoRelatorio(const QString& url)
        : sessao_(db::Session::defaultSession()), handle_(sessao_.openConnection(url))
    {
        // A constructor that throws gets no destructor call, so the handle just opened has to be
        // closed here before the error goes on.
        try {
            banco_.attachHandle(handle_);
        } catch (...) {
            sessao_.closeConnection(handle_);
            throw;
        }
    }
    ~ConexaoRelatorio()
    {
        // Detach first: banco_ is destroyed after this body and must not still hold a handle the
        // session has closed.
        banco_.detachHandle();
        sessao_.closeConnection(handle_);
    }
    ConexaoRelatorio(const ConexaoRelatorio&) = delete;
    ConexaoRelatorio& operator=(const ConexaoRelatorio&) = delete;

private:
    // Declaration order is initialisation order: handle_ is opened through sessao_, and banco_
    // takes its address.
    db::Session& sessao_;
    std::uint32_t handle_;
    db::Database banco_{db::moduleDatabaseName(), &sessao_};
};

}  // namespace

QStringList gravaRelatorio(OpcoesExportacao opcoes)
{
    // Works on the by-value copy: a company filled in here reaches the run below but not the
    // caller's options.
    verificaFiltros(opcoes);
    desossa::ExecucaoRelatorio execucao;
    preparaExecucao(execucao, opcoes.filtros);
    QStringList arquivos{QFileInfo(opcoes.pdf).absoluteFilePath()};
    if (opcoes.planilha.isEmpty()) {
        execucao.gravaPdf(opcoes.pdf);
    } else {
        // Half the output would look like all of it: the two appear together or not at all.
        const auto planilha =
            preparaPlanilhaConjuntos(execucao, opcoes.planilha, opcoes.filtros.quebraContratoVendaExportacao);
        const auto pdf = execucao.preparaPdf(opcoes.pdf);
        forms::commitTogether({&planilha->arquivo(), &pdf->staged()});
        arquivos << QFileInfo(opcoes.planilha).absoluteFilePath();
    }
    execucao.fechaConsultas();
    return arquivos;
}

int executaRelatorio(const QStringList& argumentos, const QString& urlPadrao)
{
    if (argumentos.contains(QStringLiteral("--help")) || argumentos.contains(QStringLiteral("-h"))) {
        std::fputs(qPrintable(ajudaExportacao(Destino::Pdf)), stdout);
        return 0;
    }
    try {
        const OpcoesExportacao opcoes = leOpcoes(argumentos, urlPadrao, Destino::Pdf);
        installServerRoutines();
        QStringList arquivos;
        {
            // The inner scope closes the connection before the file names are printed; an error
            // leaving gravaRelatorio closes it too.
            const ConexaoRelatorio conexao(opcoes.url);
            arquivos = gravaRelatorio(opcoes);
        }
        for (const QString& a : arquivos) std::fprintf(stdout, "%s\n", qPrintable(QDir::toNativeSeparators(a)));
        return 0;
    } catch (const ErroEntrada& e) {
        std::fprintf(stderr, "relatorio: %s\n", e.what());
        return 2;
    }
}

}  // namespace zemor::host
