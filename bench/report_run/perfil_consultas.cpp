// Where a report run's data side spends its time: each statement of the run
// (orders, main query, each output in print order) timed on its own, CPU of
// this process and wall, and with ZEMOR_PERFIL_PLANO=1 the plan of each
// (SQLite: EXPLAIN QUERY PLAN; PostgreSQL: EXPLAIN ANALYZE).
//   ZEMOR_BENCH_URL=sqlite:/tmp/plant-large perfil_consultas
// Same period variables as bench_relatorio.
#include <QDate>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "zemor/db/database.h"
#include "zemor/db/query.h"
#include "zemor/db/session.h"
#include "zemor/desossa/execucao/execucao_relatorio.h"
#include "zemor/desossa/execucao/verificacao_filtros.h"
#include "zemor/desossa/queries/consultas_relatorio.h"
#include "zemor/desossa/queries/ordens_producao.h"
#include "zemor/host/server_routines.h"

namespace {

using zemor::desossa::FiltrosRelatorio;

QString variavel(const char* nome, const char* padrao)
{
    const char* v = std::getenv(nome);
    return QString::fromLocal8Bit(v && *v ? v : padrao);
}

double cpuMs()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return (uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1e3 + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e3;
}

template <typename F>
void mede(const char* nome, F&& passo)
{
    QElapsedTimer relogio;
    const double cpu0 = cpuMs();
    relogio.start();
    passo();
    std::printf("%-48s wall %7.0f ms  cpu %7.0f ms\n", nome, double(relogio.nsecsElapsed()) / 1e6, cpuMs() - cpu0);
    std::fflush(stdout);
}

// The plan of a statement opened with the same values as `q`.
void plano(const zemor::db::Query& q, bool postgres)
{
    zemor::db::Query explica;
    explica.setSql((postgres ? QStringLiteral("explain (analyze, buffers)\n") : QStringLiteral("explain query plan\n")) +
                   q.sql().join(QLatin1Char('\n')));
    explica.prepare();
    for (const QString& nome : q.paramNames()) explica.bind(nome, q.paramValue(nome));
    explica.open();
    for (explica.first(); !explica.eof(); explica.next()) {
        QStringList campos;
        for (int c = 0; c < explica.fieldCount(); ++c) campos << explica.value(c).toString();
        std::printf("    %s\n", qPrintable(campos.join(QLatin1Char(' '))));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    zemor::host::installServerRoutines();
    const QString url = variavel("ZEMOR_BENCH_URL", "");
    if (url.isEmpty()) {
        std::fprintf(stderr, "ZEMOR_BENCH_URL: the demo plant's database URL is missing\n");
        return 2;
    }
    const bool postgres = !url.startsWith(QStringLiteral("sqlite:"));
    const bool planos = variavel("ZEMOR_PERFIL_PLANO", "0") == QStringLiteral("1");
    auto& sessao = zemor::db::Session::defaultSession();
    const auto handle = sessao.openConnection(url);
    {
        zemor::db::Database banco(QStringLiteral("Data_Base"), &sessao);
        banco.attachHandle(handle);

        FiltrosRelatorio f;
        f.dataMovimento = QDate::fromString(variavel("ZEMOR_BENCH_INICIO", "2026-11-20"), Qt::ISODate);
        f.dataMovimentoFinal = QDate::fromString(variavel("ZEMOR_BENCH_FIM", "2026-12-15"), Qt::ISODate);
        f.codigoEmpresa = variavel("ZEMOR_BENCH_EMPRESA", "1").toInt();
        f.quebraContratoVendaExportacao = variavel("ZEMOR_PERFIL_CONTRATO", "0") == QStringLiteral("1");
        zemor::desossa::verificaEmpresaELinha(f);

        zemor::desossa::ConsultasRelatorio consultas;
        mede("orders", [&] { zemor::desossa::PreparaOrdensProducao(f); });
        mede("main query", [&] { consultas.abreRelatorio(f); });
        if (planos) plano(consultas.Q_Relatorio(), postgres);
        zemor::db::Query& principal = consultas.Q_Relatorio();
        std::printf("main rows %d\n", principal.rowCount());
        for (int linha = 0; linha < principal.rowCount(); ++linha) {
            principal.setRecNo(linha);
            const QString nome = QStringLiteral("output %1 family %2 origin %3 (row %4)")
                                     .arg(principal.value(QStringLiteral("OPERACAO")).toString())
                                     .arg(principal.value(QStringLiteral("CODIGO_FAMILIA")).toString())
                                     .arg(principal.value(QStringLiteral("PROCEDENCIA")).toString().left(8))
                                     .arg(linha);
            if (linha > 0) {
                bool novo = false;
                for (const char* c : {"TIPO_PROCESSO", "CODIGO_FAMILIA", "TIPO"})
                    novo = novo || principal.valueAt(linha, principal.fieldIndex(QString::fromLatin1(c))) !=
                                       principal.valueAt(linha - 1, principal.fieldIndex(QString::fromLatin1(c)));
                if (!novo) continue;
            }
            zemor::db::Query& saida = consultas.subRelatorioAtivo(f);
            saida.close();
            mede(qPrintable(nome), [&] { consultas.AbreSubRelatorio(f); });
            std::printf("    rows %d\n", saida.rowCount());
            if (planos) plano(saida, postgres);
        }
        consultas.fechaConsultas();
        banco.detachHandle();
    }
    sessao.closeConnection(handle);
    return 0;
}
