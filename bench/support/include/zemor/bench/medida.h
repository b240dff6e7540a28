// What the timing programs measure with: settings from the environment (the
// demo plant's URL and the run's period among them), this process's CPU time
// and peak memory, one step's wall and CPU time, and the plant's connection.
#pragma once

#include <QDate>
#include <QElapsedTimer>
#include <QString>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "zemor/db/database.h"
#include "zemor/db/session.h"
#include "zemor/desossa/queries/filtros_relatorio.h"
#include "zemor/host/server_routines.h"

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

inline double picoMb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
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

inline double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The plant's connection as the module's database "Data_Base", with the host's
// server routines, for the program's lifetime.
class ConexaoPlanta {
public:
    explicit ConexaoPlanta(const QString& url)
    {
        zemor::host::installServerRoutines();
        handle_ = sessao_.openConnection(url);
        banco_.attachHandle(handle_);
    }
    ~ConexaoPlanta()
    {
        banco_.detachHandle();
        sessao_.closeConnection(handle_);
    }
    ConexaoPlanta(const ConexaoPlanta&) = delete;
    ConexaoPlanta& operator=(const ConexaoPlanta&) = delete;

private:
    zemor::db::Session& sessao_ = zemor::db::Session::defaultSession();
    std::uint32_t handle_ = 0;
    zemor::db::Database banco_{zemor::db::moduleDatabaseName(), &sessao_};
};

// The whole period of the plant's company (ZEMOR_BENCH_INICIO, _FIM, _EMPRESA);
// a run checks them.
inline zemor::desossa::FiltrosRelatorio filtrosDaPlanta()
{
    zemor::desossa::FiltrosRelatorio f;
    f.dataMovimento = QDate::fromString(variavel("ZEMOR_BENCH_INICIO", "2026-11-20"), Qt::ISODate);
    f.dataMovimentoFinal = QDate::fromString(variavel("ZEMOR_BENCH_FIM", "2026-12-15"), Qt::ISODate);
    f.codigoEmpresa = variavel("ZEMOR_BENCH_EMPRESA", "1").toInt();
    return f;
}
