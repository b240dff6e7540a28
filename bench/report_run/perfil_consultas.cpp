// Where a report run's data side spends its time: each step of the run
// (orders, the run's weighings, the run's lots, leftover and stock entries,
// main query, each output in print order) timed on its own, CPU of this
// process and wall, and with ZEMOR_PERFIL_PLANO=1 the plan of each statement
// (SQLite: EXPLAIN QUERY PLAN; PostgreSQL: EXPLAIN ANALYZE). The main query's
// and the first output's times include writing the run's tables again, as a
// run does; ZEMOR_PERFIL_VEZES=N profiles N runs on one connection.
//   ZEMOR_BENCH_URL=sqlite:/tmp/plant-large perfil_consultas
// Same period variables as bench_relatorio; ZEMOR_PERFIL_CONTRATO=1 takes the
// contract output. To weigh a rewrite against the statement in place, give
// trial statements in files (ZEMOR_PERFIL_SQL=a.sql:b.sql, run twice each on
// family ZEMOR_PERFIL_FAMILIA, default 1, under operation ZEMOR_PERFIL_OPERACAO, default P) and compare their
// rows (ZEMOR_PERFIL_LINHAS=1 prints them).
#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QGuiApplication>

#include <cstdio>

#include "zemor/bench/medida.h"
#include "zemor/db/query.h"
#include "zemor/desossa/execucao/verificacao_filtros.h"
#include "zemor/desossa/queries/consultas_relatorio.h"
#include "zemor/desossa/queries/ordens_producao.h"
#include "zemor/desossa/queries/somas_execucao.h"

namespace {

using zemor::desossa::FiltrosRelatorio;

// Times one step and prints it under its name.
void mostra(const char* nome, const std::function<void()>& passo)
{
    const Medida m = mede(passo);
    std::printf("%-48s wall %7.0f ms  cpu %7.0f ms\n", nome, m.wall, m.cpu);
    std::fflush(stdout);
}

// The plan of a statement opened with the same values as `q`.
void plano(const zemor::db::Query& q, bool postgres)
{
    zemor::db::Query explica;
    QString texto = q.sql().join(QLatin1Char('\n'));
    // PostgreSQL prepares no EXPLAIN: the values go into the text.
    if (postgres) {
        for (const QString& nome : q.paramNames()) {
            const QVariant v = q.paramValue(nome);
            QString literal;
            if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
                literal = QStringLiteral("timestamp '%1'").arg(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd")));
            else if (v.typeId() == QMetaType::QString)
                literal = QStringLiteral("'%1'").arg(v.toString());
            else
                literal = v.toString();
            texto.replace(
                QRegularExpression(QStringLiteral("(?<!:):%1\\b").arg(nome), QRegularExpression::CaseInsensitiveOption),
                literal);
        }
    }
    explica.setSql(
        (postgres ? QStringLiteral("explain (analyze, buffers)\n") : QStringLiteral("explain query plan\n")) + texto);
    explica.prepare();
    if (!postgres)
        for (const QString& nome : q.paramNames()) explica.bind(nome, q.paramValue(nome));
    explica.open();
    for (explica.first(); !explica.eof(); explica.next()) {
        QStringList campos;
        for (int c = 0; c < explica.fieldCount(); ++c) campos << explica.value(c).toString();
        std::printf("    %s\n", qPrintable(campos.join(QLatin1Char(' '))));
    }
}

// Orders, main query and each output in print order, as a run opens them
// (an output the run has in hand from an earlier family opens from there).
void perfilDaExecucao(const FiltrosRelatorio& f, bool postgres, bool planos)
{
    zemor::desossa::ConsultasRelatorio consultas;
    mostra("orders", [&] { zemor::desossa::PreparaOrdensProducao(f); });
    // The run's sums on their own (the main query writes them again).
    const QString banco = zemor::db::moduleDatabaseName();
    mostra("run's weighings", [&] { zemor::desossa::GravaPesagensExecucao(banco, f.quebraLinhaAbate); });
    mostra("run's lots and stock", [&] { zemor::desossa::GravaProducaoExecucao(banco); });
    mostra("main query (weighings included)", [&] { consultas.abreRelatorio(f); });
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
        mostra(qPrintable(nome), [&] { consultas.AbreSubRelatorio(f); });
        std::printf("    rows %d\n", saida.rowCount());
        if (planos) plano(saida, postgres);
    }
    consultas.fechaConsultas();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString url = urlDaPlanta();
    const bool postgres = !url.startsWith(QStringLiteral("sqlite:"));
    const bool planos = variavel("ZEMOR_PERFIL_PLANO", "0") == QStringLiteral("1");
    {
        const ConexaoPlanta conexao(url);
        // Step by step, as a run takes them: the company's weighting method first.
        FiltrosRelatorio f = filtrosDaPlanta();
        zemor::desossa::verificaEmpresaELinha(f);
        f.quebraContratoVendaExportacao = variavel("ZEMOR_PERFIL_CONTRATO", "0") == QStringLiteral("1");

        // Trial statements from files, on family 1's production: ZEMOR_PERFIL_SQL=a.sql:b.sql
        for (const QString& arquivo : variavel("ZEMOR_PERFIL_SQL", "").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
            zemor::desossa::PreparaOrdensProducao(f);
            // Trials may read the run's tables, as the report's statements do.
            zemor::desossa::GravaPesagensExecucao(zemor::db::moduleDatabaseName(), f.quebraLinhaAbate);
            zemor::desossa::GravaProducaoExecucao(zemor::db::moduleDatabaseName());
            QFile texto(arquivo);
            texto.open(QIODevice::ReadOnly);
            zemor::db::Query q;
            q.setSql(QString::fromUtf8(texto.readAll()));
            q.prepare();
            const QVariantMap valores{{QStringLiteral("data_movimento"), f.dataMovimento},
                                      {QStringLiteral("data_movimento_final"), f.dataMovimentoFinal},
                                      {QStringLiteral("parametro_lote"), 0},
                                      {QStringLiteral("id_linha_producao"), 0},
                                      {QStringLiteral("codigo_empresa"), f.codigoEmpresa},
                                      {QStringLiteral("id_tabela_pcp_mae"), 0},
                                      {QStringLiteral("codigo_familia"), variavel("ZEMOR_PERFIL_FAMILIA", "1").toInt()},
                                      {QStringLiteral("operacao"), variavel("ZEMOR_PERFIL_OPERACAO", "P")},
                                      {QStringLiteral("metodo_rendimento_ponderado"), f.metodoRendimentoPonderado},
                                      {QStringLiteral("peso_total"), 1000.0},
                                      {QStringLiteral("ordena_por"), QStringLiteral("C")},
                                      {QStringLiteral("quebralinhaproducao"), 0}};
            for (const QString& nome : q.paramNames()) q.bind(nome, valores.value(nome.toLower()));
            for (int vez = 0; vez < 2; ++vez) mostra(qPrintable(arquivo), [&] { q.open(); });
            std::printf("    rows %d\n", q.rowCount());
            if (planos) plano(q, postgres);
            if (variavel("ZEMOR_PERFIL_LINHAS", "0") == QStringLiteral("1"))
                for (int linha = 0; linha < q.rowCount(); ++linha) {
                    QStringList campos;
                    for (int c = 0; c < q.fieldCount(); ++c) campos << q.valueAt(linha, c).toString();
                    std::printf("    %s\n", qPrintable(campos.join(QLatin1Char('|'))));
                }
        }
        // ZEMOR_PERFIL_VEZES=2: the later profiles show a connection that has
        // run the report before, as a user's second run does.
        if (qEnvironmentVariableIsEmpty("ZEMOR_PERFIL_SQL"))
            for (int vez = variavel("ZEMOR_PERFIL_VEZES", "1").toInt(); vez > 0; --vez) perfilDaExecucao(f, postgres, planos);
    }
    return 0;
}
