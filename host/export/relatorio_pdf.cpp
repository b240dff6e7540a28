#include "zemor/host/relatorio_pdf.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

#include "zemor/db/database.h"
#include "zemor/db/session.h"
#include "zemor/desossa/execucao/execucao_relatorio.h"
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
        try {
            banco_.attachHandle(handle_);
        } catch (...) {
            sessao_.closeConnection(handle_);
            throw;
        }
    }
    ~ConexaoRelatorio()
    {
        banco_.detachHandle();
        sessao_.closeConnection(handle_);
    }
    ConexaoRelatorio(const ConexaoRelatorio&) = delete;
    ConexaoRelatorio& operator=(const ConexaoRelatorio&) = delete;

private:
    db::Session& sessao_;
    std::uint32_t handle_;
    db::Database banco_{db::moduleDatabaseName(), &sessao_};
};

}  // namespace

int executaRelatorio(const QStringList& argumentos, const QString& urlPadrao)
{
    if (argumentos.contains(QStringLiteral("--help")) || argumentos.contains(QStringLiteral("-h"))) {
        std::fputs(qPrintable(ajudaExportacao(Destino::Pdf)), stdout);
        return 0;
    }
    try {
        OpcoesExportacao opcoes = leOpcoes(argumentos, urlPadrao, Destino::Pdf);
        installServerRoutines();
        {
            const ConexaoRelatorio conexao(opcoes.url);
            verificaFiltros(opcoes);
            desossa::ExecucaoRelatorio execucao;
            preparaExecucao(execucao, opcoes.filtros);
            execucao.gravaPdf(opcoes.pdf);
            execucao.fechaConsultas();
        }
        std::fprintf(stdout, "%s\n", qPrintable(QDir::toNativeSeparators(QFileInfo(opcoes.pdf).absoluteFilePath())));
        return 0;
    } catch (const ErroEntrada& e) {
        std::fprintf(stderr, "relatorio: %s\n", e.what());
        return 2;
    }
}

}  // namespace zemor::host
