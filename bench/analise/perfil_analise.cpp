// Where the balance and the checks spend their time: the run prepared as a
// run does (orders, the run tables), then each of the analysis' statements
// timed on its own (twice: the second shows a warm cache), and the whole
// analysis as the run calls it; with ZEMOR_PERFIL_PLANO=1 the plan of each
// statement (SQLite: EXPLAIN QUERY PLAN; PostgreSQL: EXPLAIN ANALYZE, =2 without
// timing each node).
//   ZEMOR_BENCH_URL=sqlite:/tmp/plant-large perfil_analise
// Same period variables as bench_analise. To weigh a rewrite, give trial
// statements in files (ZEMOR_PERFIL_SQL=a.sql:b.sql; "/* @inclui x.sql */"
// lines are put in place as in the program's own statements);
// ZEMOR_PERFIL_LINHAS=1 prints their rows.
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>

#include <cstdio>

#include "zemor/bench/medida.h"
#include "zemor/db/query.h"
#include "zemor/desossa/analise/ordens_cobertas.h"
#include "zemor/desossa/analise/secao_analise.h"
#include "zemor/desossa/execucao/verificacao_filtros.h"
#include "zemor/desossa/queries/consultas_relatorio.h"
#include "zemor/desossa/queries/ordens_producao.h"
#include "zemor/desossa/queries/somas_execucao.h"
#include "zemor/desossa/secoes/secao_adicional.h"
#include "zemor/forms/module_fill_options.h"

namespace {

using zemor::desossa::FiltrosRelatorio;

void mostra(const QString& nome, const std::function<void()>& passo)
{
    const Medida m = mede(passo);
    std::printf("%-48s wall %7.0f ms  cpu %7.0f ms\n", qPrintable(nome), m.wall, m.cpu);
    std::fflush(stdout);
}

// The text of a trial statement, its included levels in place.
QString textoDoArquivo(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read\n", qPrintable(arquivo));
        std::exit(2);
    }
    QString texto = QString::fromUtf8(f.readAll());
    static const QRegularExpression inclusao(QStringLiteral(R"(^/\* @inclui (\S+\.sql) \*/\n)"),
                                             QRegularExpression::MultilineOption);
    for (auto achado = inclusao.match(texto); achado.hasMatch(); achado = inclusao.match(texto))
        texto.replace(achado.capturedStart(), achado.capturedLength(), zemor::desossa::textoSql(achado.captured(1)));
    return texto;
}

QVariantMap valores(const FiltrosRelatorio& f)
{
    return {{QStringLiteral("data_movimento"), f.dataMovimento},
            {QStringLiteral("data_movimento_final"), f.dataMovimentoFinal},
            {QStringLiteral("parametro_lote"), f.numeroLote},
            {QStringLiteral("codigo_familia"), f.codigoFamilia},
            {QStringLiteral("codigo_empresa"), f.codigoEmpresa},
            {QStringLiteral("id_linha_producao"), f.idLinhaProducao},
            {QStringLiteral("id_tabela_pcp_mae"), f.idTabelaPcpMae},
            {QStringLiteral("metodo_rendimento_ponderado"), f.metodoRendimentoPonderado}};
}

// The plan of a statement opened with the values of `f`.
void plano(const QString& texto, const FiltrosRelatorio& f, bool postgres)
{
    zemor::db::Query explica;
    QString sql = texto;
    const QVariantMap v = valores(f);
    if (postgres) {
        // PostgreSQL prepares no EXPLAIN: the values go into the text.
        for (auto it = v.begin(); it != v.end(); ++it) {
            const QString literal = it->typeId() == QMetaType::QDate
                                        ? QStringLiteral("timestamp '%1'").arg(it->toDate().toString(Qt::ISODate))
                                        : it->toString();
            sql.replace(QRegularExpression(QStringLiteral("(?<!:):%1\\b").arg(it.key()),
                                           QRegularExpression::CaseInsensitiveOption),
                        literal);
        }
    }
    // ZEMOR_PERFIL_PLANO=2: the server's times without timing each node.
    const bool semTempos = variavel("ZEMOR_PERFIL_PLANO", "0") == QStringLiteral("2");
    explica.setSql((postgres ? (semTempos ? QStringLiteral("explain (analyze, timing off, summary)\n")
                                          : QStringLiteral("explain (analyze, buffers)\n"))
                             : QStringLiteral("explain query plan\n")) +
                   sql);
    explica.prepare();
    if (!postgres)
        for (const QString& nome : explica.paramNames()) explica.bind(nome, v.value(nome.toLower()));
    explica.open();
    for (explica.first(); !explica.eof(); explica.next()) {
        QStringList campos;
        for (int c = 0; c < explica.fieldCount(); ++c) campos << explica.value(c).toString();
        std::printf("    %s\n", qPrintable(campos.join(QLatin1Char(' '))));
    }
}

void perfil(const QString& nome, const QString& texto, const FiltrosRelatorio& f, bool postgres)
{
    zemor::db::Query q;
    q.setSql(texto);
    q.prepare();
    const QVariantMap v = valores(f);
    for (const QString& parametro : q.paramNames()) q.bind(parametro, v.value(parametro.toLower()));
    for (int vez = 0; vez < 2; ++vez) mostra(nome, [&] { q.open(); });
    std::printf("    rows %d\n", q.rowCount());
    if (variavel("ZEMOR_PERFIL_PLANO", "0") != QStringLiteral("0")) plano(texto, f, postgres);
    if (variavel("ZEMOR_PERFIL_LINHAS", "0") == QStringLiteral("1"))
        for (int linha = 0; linha < q.rowCount(); ++linha) {
            QStringList campos;
            for (int c = 0; c < q.fieldCount(); ++c) campos << q.valueAt(linha, c).toString();
            std::printf("    %s\n", qPrintable(campos.join(QLatin1Char('|'))));
        }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString url = urlDaPlanta();
    const bool postgres = !url.startsWith(QStringLiteral("sqlite:"));
    {
        const ConexaoPlanta conexao(url);
        FiltrosRelatorio f = filtrosDaPlanta();
        zemor::desossa::verificaEmpresaELinha(f);
        const QString banco = zemor::db::moduleDatabaseName();
        mostra(QStringLiteral("orders"), [&] { zemor::desossa::PreparaOrdensProducao(f); });
        mostra(QStringLiteral("run's weighings"), [&] { zemor::desossa::GravaPesagensExecucao(banco, f.quebraLinhaAbate); });
        mostra(QStringLiteral("run's lots and stock"), [&] { zemor::desossa::GravaProducaoExecucao(banco); });
        mostra(QStringLiteral("covered orders"), [&] { zemor::desossa::gravaOrdensCobertas(banco, f); });

        const QStringList trials = variavel("ZEMOR_PERFIL_SQL", "").split(QLatin1Char(':'), Qt::SkipEmptyParts);
        for (const QString& arquivo : trials) perfil(arquivo, textoDoArquivo(arquivo), f, postgres);
        if (!trials.isEmpty()) return 0;

        for (const char* recurso : {"ordens_analise.sql", "movimentos_analise.sql", "pesagens_descartadas.sql",
                                    "lotes_outra_familia.sql", "pesos_caixas.sql"}) {
            const QString nome = QString::fromLatin1(recurso);
            perfil(nome, zemor::desossa::textoSql(nome), f, postgres);
        }
        const zemor::desossa::RotulosRelatorio rotulos = zemor::desossa::rotulosDosFiltros(f);
        for (int vez = 0; vez < 2; ++vez) {
            zemor::desossa::SecaoAnalise secao;
            mostra(QStringLiteral("the whole analysis (calcula)"),
                   [&] { secao.calcula(zemor::desossa::ContextoSecao{f, rotulos, banco}); });
            const zemor::report::FillOptions opcoes = zemor::forms::moduleFillOptions();
            mostra(QStringLiteral("its pages (paginas)"), [&] { secao.paginas(opcoes); });
        }
    }
    return 0;
}
