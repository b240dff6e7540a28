// Generates the large demo plant on SQLite and, when ZEMOR_TEST_PG_URL is set,
// on PostgreSQL, and prints time and peak memory against the targets:
// 60 s on SQLite, 120 s on PostgreSQL, under 500 MB.
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>
#include <exception>

#include "zemor/bench/medida.h"
#include "zemor/db/connection.h"
#include "zemor/host/demo_plant.h"
#include "zemor/host/schema.h"
#include "zemor/host/server_routines.h"

namespace {

// The same steps as zemor-demo-db: schema without indexes, rows, indexes, one transaction.
bool measure(const char* engine, const QString& url, double targetSeconds)
{
    const double cpuBefore = cpuMs();
    QElapsedTimer timer;
    timer.start();
    zemor::db::Connection c(url);
    c.begin();
    zemor::host::SchemaOptions schema;
    schema.ownTransaction = false;
    schema.indexes = false;
    zemor::host::createHostSchema(c, schema);
    zemor::host::PlantOptions options;
    options.scale = zemor::host::PlantScale::Large;
    options.endDate = QDate(2024, 5, 31);
    zemor::host::generatePlant(c, options);
    zemor::host::createHostIndexes(c);
    c.commit();
    const double seconds = double(timer.elapsed()) / 1000.0;
    const bool ok = seconds <= targetSeconds && picoMb() < 500;
    std::printf("%-10s %8.1f s (cpu %6.1f s, meta %3.0f s)  pico %6.1f MB (meta 500 MB)  %s\n", engine, seconds,
                (cpuMs() - cpuBefore) / 1e3, targetSeconds, picoMb(), ok ? "ok" : "ACIMA DA META");
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    zemor::host::installServerRoutines();
    bool ok = true;
    try {
        QTemporaryDir folder;
        ok &= measure("SQLite", QStringLiteral("sqlite:%1/db?create=1").arg(folder.path()), 60);
        const QString pg = qEnvironmentVariable("ZEMOR_TEST_PG_URL");
        if (pg.isEmpty()) {
            std::printf("PostgreSQL: ZEMOR_TEST_PG_URL não definida (rode sob scripts/with-postgres.sh)\n");
        } else {
            // A database of its own, so that the server's default database stays clean.
            {
                zemor::db::Connection admin(pg);
                admin.exec(QStringLiteral("DROP DATABASE IF EXISTS zemor_demo_bench"));
                admin.exec(QStringLiteral("CREATE DATABASE zemor_demo_bench"));
            }
            QUrl url(pg);
            url.setPath(QStringLiteral("/zemor_demo_bench"));
            ok &= measure("PostgreSQL", url.toString(), 120);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demo_generation_bench: %s\n", e.what());
        return 2;
    }
    return ok ? 0 : 1;
}
