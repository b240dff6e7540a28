// What both timing programs of the whole run measure with: settings from the
// environment (the plant's URL and the run's period among them), this process's CPU time, and one
// step's wall and CPU time.
#pragma once

#include <QDate>
#include <QElapsedTimer>
#include <QString>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "zemor/desossa/execucao/verificacao_filtros.h"
#include "zemor/desossa/queries/filtros_relatorio.h"

inline QString variavel(const char* nome, const char* padrao)
{
    const char* v = std::getenv(nome);
    return QString::fromLocal8Bit(v && *v ? v : padrao);
}

// The demo plant's database URL; without it the program ends.
inline QString urlDaPlanta()
{
    const QString url = variavel("ZEMOR_BENCH_URL", "");
    if (url.isEmpty()) {
        std::fprintf(stderr, "ZEMOR_BENCH_URL: the demo plant's database URL is missing\n");
        std::exit(2);
    }
    return url;
}

inline double cpuMs()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return (uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1e3 + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e3;
}

struct Medida {
    double wall = 0;
    double cpu = 0;
};

inline Medida mede(const std::function<void()>& passo)
{
    QElapsedTimer relogio;
    const double cpu0 = cpuMs();
    relogio.start();
    passo();
    return {double(relogio.nsecsElapsed()) / 1e6, cpuMs() - cpu0};
}

// The whole period of the plant's company (ZEMOR_BENCH_INICIO, _FIM, _EMPRESA),
// its company and line checked as a run checks them.
inline zemor::desossa::FiltrosRelatorio filtrosDaPlanta()
{
    zemor::desossa::FiltrosRelatorio f;
    f.dataMovimento = QDate::fromString(variavel("ZEMOR_BENCH_INICIO", "2026-11-20"), Qt::ISODate);
    f.dataMovimentoFinal = QDate::fromString(variavel("ZEMOR_BENCH_FIM", "2026-12-15"), Qt::ISODate);
    f.codigoEmpresa = variavel("ZEMOR_BENCH_EMPRESA", "1").toInt();
    zemor::desossa::verificaEmpresaELinha(f);
    return f;
}
