/*
 * Fills the key table's rows under key 1, from which the run takes its production orders.
 * PreparaOrdensProducao picks the source: the typed box through GravaOrdensProducao, or a query
 * over the filters. Either way the old rows are cleared and the new ones inserted inside one
 * transaction, so this has to run before the run tables are written from those orders.
 */
#include "zemor/desossa/queries/ordens_producao.h"

#include <QRegularExpression>
#include <QStringList>

#include "zemor/data/rotinas_banco.h"
#include "zemor/db/database.h"
#include "zemor/db/query.h"
#include "zemor/db/session.h"
#include "zemor/db/transaction.h"
#include "zemor/desossa/queries/consultas_relatorio.h"

namespace zemor::desossa {

namespace {

// Shared by the clearing and the inserting; the run's statements read the orders under this same
// key.
constexpr std::int32_t chaveOrdensProducao = 1;

// A 32-bit integer, optionally signed, blanks around it allowed.
int converteInteiro(const QString& linha)
{
    bool ok = false;
    const int valor = linha.trimmed().toInt(&ok, 10);
    // toInt also fails beyond 32 bits, so 2147483648 is refused like a word would be. The error
    // carries the line as typed, not trimmed.
    if (!ok) throw ErroConversao(linha);
    return valor;
}

// The key rows go in one transaction: one commit per row made a long list
// take seconds.
db::Connection& conexaoDaChave()
{
    return db::Session::defaultSession().database(db::moduleDatabaseName()).connection();
}

// From this many orders on, the server learns the key table's size anew.
constexpr qsizetype listaLonga = 1000;

void analisaChave()
{
    db::Query q;
    q.setSql(QStringLiteral("select zemor_analisa_clausula_in() from dual"));
    q.open();
}

}  // namespace

ErroConversao::ErroConversao(const QString& texto)
    : std::runtime_error(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto).toStdString()), texto_(texto)
{
}

void GravaOrdensProducao(const QString& ordensProducao)
{
    db::Transaction transacao(conexaoDaChave());
    data::LimpaClausulaIn(chaveOrdensProducao);
    // "\r\n" stands first in the alternation so that a Windows line end matches as one break.
    const QStringList linhas = ordensProducao.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    QList<qlonglong> ordens;
    ordens.reserve(linhas.size());
    try {
        // Numbers are gathered first and inserted in one call. For the lines "10", "", "20", "x",
        // the list holds 10 and 20 when "x" throws.
        for (const QString& linha : linhas) {
            if (linha.trimmed().isEmpty()) continue;
            ordens << converteInteiro(linha);
        }
    } catch (const ErroConversao&) {
        // The rows before the bad line stay, as when each was written on its own.
        data::InsereNumerosClausulaIn(chaveOrdensProducao, ordens);
        // Must come before the rethrow: the good rows are to stay even though the caller gets the
        // error.
        transacao.commit();
        throw;
    }
    data::InsereNumerosClausulaIn(chaveOrdensProducao, ordens);
    transacao.commit();
    // Counts orders, not lines: blank lines do not add to it, duplicates do. It runs after the
    // commit, when the new rows are in place.
    if (ordens.size() >= listaLonga) analisaChave();
}

void PreparaOrdensProducao(const FiltrosRelatorio& filtros)
{
    // A box holding just spaces and line breaks counts as blank and falls through to the filters.
    if (!filtros.ordensProducao.trimmed().isEmpty()) {
        GravaOrdensProducao(filtros.ordensProducao);
        return;
    }
    db::Transaction transacao(conexaoDaChave());
    data::LimpaClausulaIn(chaveOrdensProducao);
    db::Query ordens;
    ordens.setSql(textoSql(QStringLiteral("ordens_producao_filtros.sql")));
    ordens.prepare();
    ordens.bindDate(QStringLiteral("data_inicial"), filtros.dataMovimento);
    ordens.bindDate(QStringLiteral("data_final"), filtros.dataMovimentoFinal);
    ordens.bindInt(QStringLiteral("linha_producao"), filtros.idLinhaProducao);
    ordens.bindInt(QStringLiteral("codigo_familia"), filtros.codigoFamilia);
    ordens.bindInt(QStringLiteral("codigo_empresa"), filtros.codigoEmpresa);
    ordens.open();
    QList<qlonglong> numeros;
    // With no matching order the loop does not run, and the key is left cleared with nothing under
    // it.
    for (ordens.first(); !ordens.eof(); ordens.next())
        numeros << int(ordens.value(QStringLiteral("ID_TABELA_PCP")).toLongLong());
    data::InsereNumerosClausulaIn(chaveOrdensProducao, numeros);
    transacao.commit();
}

}  // namespace zemor::desossa
