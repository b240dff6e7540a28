/*
 * Implements the server routines as SQLite functions. The functions of one connection share one
 * ConnectionState, reached through their user data: some set or read it, others run SQL on the
 * calling connection. The role login takes two calls in order, zemor_papel_desafio to start the
 * exchange and zemor_papel_prova to finish it, after which papel holds the role. Bodies run
 * through guarded, so an exception ends as an SQL error instead of crossing SQLite's C code.
 */
#include "sqlite_routines.h"

#include <QDateTime>
#include <QStringList>
#include <QTime>

#include <sqlite3.h>

#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <optional>

#include "routine_sql.h"
#include "sqlite_statement.h"
#include "weighted_standard_table.h"
#include "zemor/db/error.h"
#include "zemor/db/role_proof.h"
#include "zemor/db/sqlite_guard.h"

namespace zemor::host {

namespace {

// Freed when the last function registration holding it is destroyed. An empty papel means that no
// login has succeeded on this connection.
struct ConnectionState {
    qlonglong idConexao = 0;
    std::optional<qlonglong> empresa;  // empty: the configured default
    bool nls = false;
    QString papel;
    db::RoleLoginServer login;
};

using StateHolder = std::shared_ptr<ConnectionState>;

// The user data is a pointer to a heap-allocated shared_ptr, hence the two dereferences: one
// reaches the holder, the other the state.
ConnectionState& state(sqlite3_context* ctx)
{
    return **static_cast<StateHolder*>(sqlite3_user_data(ctx));
}

void resultText(sqlite3_context* ctx, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed on
    // return.
    sqlite3_result_text(ctx, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context* ctx, const QString& message)
{
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), utf8.size());
}

// Runs a routine body; a failing inner statement, or anything else thrown,
// becomes the routine's error.
template <typename Body>
void guarded(sqlite3_context* ctx, Body body) noexcept
{
    db::guardedSqlFunction(ctx, body);
}

void resultEmpresa(sqlite3_context* ctx)
{
    const ConnectionState& s = state(ctx);
    // A company set on the connection wins. Otherwise the default is read from the table on each
    // call, so a changed default takes effect at once; a missing row or a null default gives NULL.
    if (s.empresa) {
        sqlite3_result_int64(ctx, *s.empresa);
        return;
    }
    SqliteStatement q(sqlite3_context_db_handle(ctx),
                      "SELECT empresa_padrao FROM zemor.configuracao_servidor WHERE id = 1");
    if (q.step() && !q.isNull(0))
        sqlite3_result_int64(ctx, q.integer(0));
    else
        sqlite3_result_null(ctx);
}

void getEmpresa(sqlite3_context* ctx, int, sqlite3_value**)
{
    guarded(ctx, [&] { resultEmpresa(ctx); });
}

void setEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        ConnectionState& s = state(ctx);
        // NULL drops the connection's own company and goes back to the configured default; the
        // result is then that default, not NULL.
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
            s.empresa.reset();
        } else {
            // Numeric-looking text is converted first, so '12' is accepted as 12 while 'abc' stays
            // text and is refused, leaving the state unchanged.
            const int kind = sqlite3_value_numeric_type(argv[0]);
            if (kind != SQLITE_INTEGER && kind != SQLITE_FLOAT) {
                resultError(ctx, QStringLiteral("zemor_set_empresa: código de empresa inválido"));
                return;
            }
            // Fractions round to the nearest whole number, halves away from zero: 12.5 becomes 13.
            s.empresa = std::llround(sqlite3_value_double(argv[0]));
        }
        resultEmpresa(ctx);
    });
}

// SQLite's planner reads the key table through its index whatever its size.
void analisaClausulaIn(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3_result_int(ctx, 1);
}

void setNlsParameters(sqlite3_context* ctx, int, sqlite3_value**)
{
    guarded(ctx, [&] {
        // Only records that the call was made; zemor_nls_definido reports it.
        state(ctx).nls = true;
        sqlite3_result_int(ctx, 1);
    });
}

void nlsDefinido(sqlite3_context* ctx, int, sqlite3_value**)
{
    guarded(ctx, [&] { sqlite3_result_int(ctx, state(ctx).nls ? 1 : 0); });
}

// The text must be fetched before the byte count, since sqlite3_value_text may convert the value
// and the count has to describe the converted form. SQL NULL gives a null QString.
QString textArgument(sqlite3_value* value)
{
    const auto* raw = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return raw ? QString::fromUtf8(raw, sqlite3_value_bytes(value)) : QString();
}

const QString kPapel = QStringLiteral("ZEMOR_USER");

// The role's login, first step: the challenge for the client's first message.
void papelDesafio(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        ConnectionState& s = state(ctx);
        // Dropped before the lookup, so that a failure below leaves no earlier challenge open to
        // an answer.
        s.login = {};
        SqliteStatement q(sqlite3_context_db_handle(ctx),
                          "SELECT sal, iteracoes, chave_armazenada, chave_servidor FROM zemor.papel_senha "
                          "WHERE papel = 'ZEMOR_USER'");
        if (!q.step()) {
            resultError(ctx, QStringLiteral("Papel ZEMOR_USER sem senha configurada"));
            return;
        }
        db::RoleVerifier keys;
        // Salt and keys are stored as Base64 text, the form in which setRolePassword writes them.
        keys.salt = QByteArray::fromBase64(q.text(0).toLatin1());
        keys.iterations = int(q.integer(1));
        keys.storedKey = QByteArray::fromBase64(q.text(2).toLatin1());
        keys.serverKey = QByteArray::fromBase64(q.text(3).toLatin1());
        try {
            resultText(ctx, s.login.challenge(textArgument(argv[0]), kPapel, keys));
        } catch (const db::DbError& e) {
            resultError(ctx, e.message());
        }
    });
}

// The client's proof, from this connection's table zemor_papel_resposta (the
// module writes it there, out of the statement text); read once.
QString respostaDoCliente(sqlite3* db)
{
    // Checked first because preparing a query on a missing table would throw; without the table
    // the answer is simply empty.
    SqliteStatement existe(db, "SELECT count(*) FROM temp.sqlite_master WHERE name = 'zemor_papel_resposta'");
    if (!existe.step() || existe.integer(0) == 0) return {};
    QStringList respostas;
    {
        SqliteStatement q(db, "SELECT resposta FROM temp.zemor_papel_resposta");
        while (q.step()) respostas << q.text(0);
    }
    // Deleted whatever was read, so an answer cannot serve twice. Exactly one row counts: none, or
    // two or more, give an empty answer. The reader above is already finalized when this runs.
    sqliteExecute(db, "DELETE FROM temp.zemor_papel_resposta");
    return respostas.size() == 1 ? respostas.front() : QString();
}

// Second step: the client's proof; one attempt per challenge.
void papelProva(sqlite3_context* ctx, int, sqlite3_value**)
{
    guarded(ctx, [&] {
        ConnectionState& s = state(ctx);
        // An empty result is the refusal. The role is set only past that check, so a failed proof
        // never activates it.
        const QString final = s.login.answer(respostaDoCliente(sqlite3_context_db_handle(ctx)));
        if (final.isEmpty()) {
            resultError(ctx, QStringLiteral("Senha do papel ZEMOR_USER inválida"));
            return;
        }
        s.papel = kPapel;
        resultText(ctx, final);
    });
}

void papelAtivo(sqlite3_context* ctx, int, sqlite3_value**)
{
    guarded(ctx, [&] {
        const QString& papel = state(ctx).papel;
        if (papel.isEmpty())
            sqlite3_result_null(ctx);
        else
            resultText(ctx, papel);
    });
}

// The longest known piece found in the raw text wins; unknown text comes back as is.
void mensagemErro(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
        const auto* raw = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        const QString texto = QString::fromUtf8(raw, sqlite3_value_bytes(argv[0]));
        SqliteStatement q(sqlite3_context_db_handle(ctx),
                          "SELECT trecho, mensagem FROM zemor.mensagem_erro ORDER BY id_mensagem_erro");
        QString best;
        // Starting at -1 lets even an empty piece match, and a negative value at the end means
        // that nothing did. With "UNIQUE" (6) and "UNIQUE constraint" (17) both found, the second
        // wins; on equal lengths the strict comparison keeps the lower id.
        qsizetype bestLength = -1;
        while (q.step()) {
            const QString trecho = q.text(0);
            if (trecho.size() > bestLength && texto.contains(trecho, Qt::CaseInsensitive)) {
                best = q.text(1);
                bestLength = trecho.size();
            }
        }
        resultText(ctx, bestLength < 0 ? texto : best);
    });
}

void gravaInconsistencia(sqlite3_context* ctx, int, sqlite3_value**)
{
    // Returns the number of rows changed. The same statement text is placed in the PostgreSQL
    // script by fill(), so a change to it affects both engines.
    guarded(ctx,
            [&] { sqlite3_result_int(ctx, sqliteExecute(sqlite3_context_db_handle(ctx), sql::grava_inconsistencia)); });
}

void zeraInconsistencia(sqlite3_context* ctx, int, sqlite3_value**)
{
    guarded(ctx,
            [&] { sqlite3_result_int(ctx, sqliteExecute(sqlite3_context_db_handle(ctx), sql::zera_inconsistencia)); });
}

// Local wall clock to the second, moved by the configured offset.
void sysdate(sqlite3_context* ctx, int, sqlite3_value**)
{
    guarded(ctx, [&] {
        SqliteStatement q(sqlite3_context_db_handle(ctx),
                          "SELECT deslocamento_minutos FROM zemor.configuracao_servidor WHERE id = 1");
        // A missing row or a null offset counts as 0. With -90, a clock at 10:15:30 gives
        // 08:45:30.
        const qlonglong minutes = q.step() && !q.isNull(0) ? q.integer(0) : 0;
        QDateTime now = QDateTime::currentDateTime();
        const QTime t = now.time();
        now.setTime(QTime(t.hour(), t.minute(), t.second()));
        resultText(ctx, now.addSecs(minutes * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    });
}

// An embedded database has no accounts: the user is the operating-system login.
void usuario(sqlite3_context* ctx, int, sqlite3_value**)
{
    guarded(ctx, [&] {
        // Uses the effective user id; the USER variable serves only when the system has no entry
        // for that id.
        if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
            resultText(ctx, QString::fromLocal8Bit(pw->pw_name));
        else
            resultText(ctx, qEnvironmentVariable("USER"));
    });
}

void idConexao(sqlite3_context* ctx, int, sqlite3_value**)
{
    guarded(ctx, [&] { sqlite3_result_int64(ctx, state(ctx).idConexao); });
}

void destroyState(void* p)
{
    delete static_cast<StateHolder*>(p);
}

void add(sqlite3* db, const char* name, int args, void (*fn)(sqlite3_context*, int, sqlite3_value**),
         const StateHolder& holder)
{
    // Each registration owns a reference, so re-registering a name never
    // frees state that other functions still use.
    auto* ref = new StateHolder(holder);
    // SQLite calls destroyState when the function is replaced, when the connection closes and also
    // when this call fails, so ref must not be deleted here. SQLITE_DETERMINISTIC is left out
    // because results depend on state, tables or the clock.
    const int rc = sqlite3_create_function_v2(db, name, args, SQLITE_UTF8, ref, fn, nullptr, nullptr, destroyState);
    if (rc != SQLITE_OK) throw SqliteFailure(sqlite3_errmsg(db));
}

}  // namespace

// Process 2 with connection 5 gives 2 * 2^32 + 5 = 8589934597. The mask keeps a large or negative
// connection id from spilling into the process half, which clearStaleRows relies on to find the
// owner.
qlonglong keyTableConnectionId(qlonglong connectionId)
{
    return (qlonglong(getpid()) << 32) | (connectionId & 0xffffffffLL);
}

void registerSqliteRoutines(sqlite3* db, qlonglong connectionId)
{
    // Each call makes a new state, shared by the functions added below.
    const auto holder = std::make_shared<ConnectionState>();
    holder->idConexao = keyTableConnectionId(connectionId);
    add(db, "zemor_id_conexao", 0, idConexao, holder);
    add(db, "zemor_get_empresa", 0, getEmpresa, holder);
    add(db, "zemor_set_empresa", 1, setEmpresa, holder);
    add(db, "zemor_set_nls_parameters", 0, setNlsParameters, holder);
    add(db, "zemor_analisa_clausula_in", 0, analisaClausulaIn, holder);
    add(db, "zemor_nls_definido", 0, nlsDefinido, holder);
    add(db, "zemor_papel_desafio", 1, papelDesafio, holder);
    add(db, "zemor_papel_prova", 0, papelProva, holder);
    add(db, "zemor_papel_ativo", 0, papelAtivo, holder);
    add(db, "zemor_mensagem_erro", 1, mensagemErro, holder);
    add(db, "zemor_grava_inconsistencia", 0, gravaInconsistencia, holder);
    add(db, "zemor_zera_inconsistencia", 0, zeraInconsistencia, holder);
    add(db, "zemor_sysdate", 0, sysdate, holder);
    // Keep this after the other scalar functions: routinesRegistered probes this name to decide
    // that they are all there.
    add(db, "zemor_usuario", 0, usuario, holder);
    registerWeightedStandardTable(db);
}

}  // namespace zemor::host
