// Timing program, not a test: 100,000 rows x 20 columns of an open query
// written as the report forms' xlsx (typed cells, constant memory) and as CSV
// by JSON columns. One format per run, so that the peak memory is that
// format's: bench_exportacao xlsx|csv [rows].
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

#include "zemor/app/format_settings.h"
#include "zemor/db/connection.h"
#include "zemor/db/database.h"
#include "zemor/db/query.h"
#include "zemor/forms/exportacao/csv_colunas.h"
#include "zemor/forms/exportacao/planilha.h"
#include "zemor/test/fresh_database.h"

using namespace zemor;

namespace {

// Fills a fresh SQLite database with generated rows, opens them through one query, then times
// writing that open result to a file in a temporary folder. The opening is timed and printed
// first, and the clocks are read again around the writer, so its wall and CPU figures leave out
// the fill and the query. CPU figures are differences of two readings, while peak memory is one
// running maximum for the process.
struct Cpu {
    double user = 0;
    double system = 0;
};

Cpu cpuSeconds()
{
    // RUSAGE_SELF adds up the threads of this process since it started, so a phase is the
    // difference of two calls. 2 s and 500000 microseconds give 2.5.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return {u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6, u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6};
}

double peakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Linux reports ru_maxrss in kilobytes: 204800 gives 200 MB. It is a high-water mark, so
    // memory freed later does not lower it.
    return u.ru_maxrss / 1024.0;
}

// 20 columns: 5 integers, 6 numbers, 5 texts, 2 dates, 2 date-times.
void fill(db::Connection& c, int rows)
{
    c.exec(QStringLiteral(
        "create table zemor.grande (i1 integer, i2 integer, i3 integer, i4 integer, i5 integer,"
        " n1 numeric(12,3), n2 numeric(12,3), n3 numeric(12,3), n4 numeric(12,3), n5 numeric(12,3), n6 numeric(12,3),"
        " t1 varchar(40), t2 varchar(40), t3 varchar(40), t4 varchar(40), t5 varchar(40),"
        " d1 date, d2 date, m1 timestamp, m2 timestamp)"));
    // The insert names no columns, so the select list must keep the order of the table above. %1
    // is the one marker for arg; the final replace turns each doubled %% into SQL's modulo sign.
    // Row 501 gets i2 = 1, i3 = 1 and t1 = 'Produto 1'.
    c.exec(QStringLiteral("insert into zemor.grande"
                          " with recursive n(i) as (select 1 union all select i + 1 from n where i < %1)"
                          " select i, i %% 20, i %% 500, i * 7, i %% 3,"
                          "  i / 1000.0, 10 + (i %% 1000) / 1000.0, i * 1.5, (i %% 77) * 0.125, 1234.567, -i / 3.0,"
                          "  'Produto ' || (i %% 500), 'Família ' || (i %% 20), 'Lote ' || i, 'Operação; corte', 'x',"
                          "  date('2026-01-01', '+' || (i %% 365) || ' days'), date('2026-12-01'),"
                          "  datetime('2026-01-01 06:00:00', '+' || i || ' seconds'), datetime('2026-12-15 10:30:00')"
                          " from n")
               .arg(rows)
               .replace(QStringLiteral("%%"), QStringLiteral("%")));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QString format = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("xlsx");
    // A count of 0 still gives one row, because the recursive query starts from an unconditional
    // 1.
    const int rows = argc > 2 ? std::atoi(argv[2]) : 100000;
    app::setFormatSettings(app::FormatSettings::brazilian());

    test::FreshDatabase fresh(test::Backend::SQLite);
    db::Database banco(QStringLiteral("Data_Base"));
    banco.setParams({QStringLiteral("SERVER NAME=") + fresh.url()});
    fill(banco.connection(), rows);

    db::Query q;
    q.setSql(QStringLiteral("select * from zemor.grande order by i1"));
    QElapsedTimer relogio;
    relogio.start();
    q.open();
    double carga[1] = {0};
    getloadavg(carga, 1);
    std::printf("query: %d rows x %d columns opened in %.2f s; peak %.0f MB; load average %.2f\n", q.rowCount(),
                q.fieldCount(), relogio.elapsed() / 1000.0, peakMb(), carga[0]);

    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("grande.") + format);
    const Cpu cpu0 = cpuSeconds();
    relogio.restart();
    if (format == QStringLiteral("csv")) {
        std::vector<forms::ColunaCsv> colunas;
        for (int c = 0; c < q.fieldCount(); ++c)
            colunas.push_back({q.fieldInfo(c).name, q.fieldInfo(c).name.toLower()});
        q.first();
        forms::gravaCsvColunas(q, caminho, colunas);
    } else {
        forms::gravaPlanilhaRelatorio(caminho, q, forms::colunasPorRotulo(q));
    }
    const Cpu cpu1 = cpuSeconds();
    const double user = cpu1.user - cpu0.user;
    const double system = cpu1.system - cpu0.system;
    // The peak still includes the fill and the open query: if the query line said 300 MB and this
    // one says 340, writing raised it by 40.
    std::printf("%s: %.2f s wall, %.2f s CPU (%.2f user + %.2f system), %.1f MB file; process peak %.0f MB\n",
                qPrintable(format), relogio.elapsed() / 1000.0, user + system, user, system,
                QFileInfo(caminho).size() / 1e6, peakMb());
    return 0;
}
