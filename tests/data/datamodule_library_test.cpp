/*
 * Checks the two ways the library module gets its connection: adopting a handle the host has
 * already opened, or logging in by itself from a server name. The fixture builds a new module for
 * each test on top of the session database, and the tests steer it through the parameters of
 * Database1, the ZEMOR_ROLE_PASSWORD environment variable and rows in the session table. SQL
 * functions evaluated over the module's own queries tell which login steps ran. The environment
 * variable and the SQLite statement log are process-wide, so the fixture clears the first around
 * each test and the log test empties the second before use.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <memory>
#include <mutex>

#include "zemor/test/session_database_test.h"
#include "zemor/app/format_settings.h"
#include "zemor/data/datamodule_library.h"
#include "zemor/data/rotinas_banco.h"
#include "zemor/db/database.h"
#include "zemor/db/error.h"
#include "zemor/db/query.h"
#include "zemor/db/connection.h"
#include "zemor/db/session.h"

using zemor::data::TDataModule_Library;
using zemor::test::SessionDatabaseTest;

namespace {

// What SQLite ran, with the bound values written in: the stand-in for a
// server's statement log.
QString& sqliteStatementLog()
{
    // Built on first use and kept until the process ends, so statements of later tests pile up
    // here until a reader clears it.
    static QString log;
    return log;
}

// Trace callback for SQLITE_TRACE_STMT, for which SQLite passes the prepared statement as the
// third argument.
int recordStatement(unsigned, void*, void* statement, void*)
{
    // SQLite allocates the expanded text, so it has to go back through sqlite3_free. It is null
    // when memory or the length limit runs out, and such a statement stays out of the log.
    if (char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement))) {
        sqliteStatementLog() += QString::fromUtf8(sql) + u'\n';
        sqlite3_free(sql);
    }
    return 0;
}

// Registers a connection hook instead of tracing one handle, because the module opens its
// connection itself, later and out of the test's reach. The once_flag keeps a repeated call from
// adding the hook again, and a connection without an SQLite handle is passed over.
void recordSqliteStatements()
{
    static std::once_flag once;
    std::call_once(once, [] {
        zemor::db::addConnectionInitHook([](zemor::db::Connection& c) {
            if (sqlite3* h = c.sqliteHandle()) sqlite3_trace_v2(h, SQLITE_TRACE_STMT, recordStatement, nullptr);
        });
    });
}

class DataModuleLibrary : public SessionDatabaseTest {
protected:
    void SetUp() override
    {
        SessionDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the module would be built on a database that is not ready.
        if (HasFatalFailure()) return;
        // The decimal comma set here is what lets the "DEFAULT COMPANY=8,0" case read as 8.
        zemor::app::setFormatSettings(zemor::app::FormatSettings::brazilian());
        // A password left in the caller's environment would otherwise take part in this test's
        // login.
        qunsetenv("ZEMOR_ROLE_PASSWORD");
        dm = std::make_unique<TDataModule_Library>();
    }
    void TearDown() override
    {
        // The module goes first, while the session and database its Database1 uses still exist.
        dm.reset();
        qunsetenv("ZEMOR_ROLE_PASSWORD");
        SessionDatabaseTest::TearDown();
    }

    // Evaluates one SQL expression through a Query that names no database, just as the module's
    // own queries run. The text becomes "select <expressao> from dual", so a subquery has to bring
    // its own parentheses.
    QVariant naConexaoDoModulo(const QString& expressao)
    {
        zemor::db::Query q;
        q.setSql("select " + expressao + " from dual");
        q.open();
        return q.value(0);
    }

    // The module connects by itself to the test database.
    void conectaSozinho(const QStringList& extras = {})
    {
        dm->Database1->setParams(QStringList{"SERVER NAME=" + url()} + extras);
        dm->Database1->open();
    }

    std::unique_ptr<TDataModule_Library> dm;
};

}  // namespace

// The module's default list has to give way entirely to the host's rows. These are added in
// reverse: LANGUAGE comes second but carries order 1, so finding it before DEFAULT COMPANY shows
// that the order value decides, not the insertion.
TEST_P(DataModuleLibrary, HandOverReplacesTheParametersAndRunsNoConnectStatements)
{
    EXPECT_TRUE(dm->Database1->params().contains("BATCH COUNT=200"));
    EXPECT_EQ(dm->Database1->databaseName(), "Data_Base");
    const auto handle = openHandle();
    addSessionRow(connectionOf(handle), "*BDE*DEFAULT COMPANY", "5", 2);
    addSessionRow(connectionOf(handle), "*BDE*LANGUAGE", "3", 1);

    dm->AdotaConexaoHost(handle);

    EXPECT_EQ(dm->Database1->params(), (QStringList{"LANGUAGE=3", "DEFAULT COMPANY=5"}));
    EXPECT_TRUE(dm->Database1->handleAttached());
    EXPECT_EQ(naConexaoDoModulo("(SELECT count(*) FROM zemor.zemor_session)").toLongLong(), 0);
    // Role, language settings and company belong to a connection of its own only.
    EXPECT_EQ(naConexaoDoModulo("zemor_nls_definido()").toLongLong(), 0);
    EXPECT_TRUE(naConexaoDoModulo("zemor_papel_ativo()").isNull());
    // DEFAULT COMPANY=5 now stands in the parameters, yet the current company reads 0: adopting a
    // handle stores the entry without sending it to the server.
    EXPECT_EQ(zemor::data::EmpresaAtual().toInt(), 0);
}

// Adopts the same handle twice. The second time finds no rows, and the list becomes empty instead
// of keeping LANGUAGE=2 from the first.
TEST_P(DataModuleLibrary, HandOverWithoutRowsLeavesAnEmptyListAndAWorkingConnection)
{
    const auto handle = openHandle();
    addSessionRow(connectionOf(handle), "*BDE*LANGUAGE", "2", 1);
    dm->AdotaConexaoHost(handle);
    ASSERT_EQ(dm->Database1->params(), QStringList{"LANGUAGE=2"});

    dm->AdotaConexaoHost(handle);  // the rows were consumed by the first
    EXPECT_TRUE(dm->Database1->params().isEmpty());
    EXPECT_TRUE(dm->Database1->handleAttached());
    EXPECT_EQ(naConexaoDoModulo("1").toLongLong(), 1);
}

// The module's own login turns the language flag to 1. After the hand-over the same expression
// reads 0, which shows that queries now run on the host's connection and not on the earlier one.
TEST_P(DataModuleLibrary, HandOverEndsAConnectionOfItsOwn)
{
    setRolePassword("senha-teste");
    qputenv("ZEMOR_ROLE_PASSWORD", "senha-teste");
    conectaSozinho();
    ASSERT_EQ(naConexaoDoModulo("zemor_nls_definido()").toLongLong(), 1);

    dm->AdotaConexaoHost(openHandle());
    EXPECT_TRUE(dm->Database1->handleAttached());
    EXPECT_EQ(naConexaoDoModulo("zemor_nls_definido()").toLongLong(), 0);
}

TEST_P(DataModuleLibrary, HandleOfAnotherSessionIsRefused)
{
    zemor::db::Session outra("Outra");
    const auto handle = outra.openConnection(url());
    EXPECT_THROW(dm->AdotaConexaoHost(handle), zemor::db::DbError);
    // The refused handle still belongs to the session that opened it, so that session closes it.
    outra.closeConnection(handle);
}

TEST_P(DataModuleLibrary, ConnectingByItselfRunsRoleLanguageSettingsAndCompany)
{
    // The two sides get the password by separate routes: the server stores it for the role, the
    // module reads it from the environment.
    setRolePassword("senha-teste");
    qputenv("ZEMOR_ROLE_PASSWORD", "senha-teste");
    // Each case pairs an extra parameter with the company expected after login. Text that is no
    // number and a missing entry both end in company 1.
    const struct {
        QStringList extras;
        int empresa;
    } casos[] = {
        {{"DEFAULT COMPANY=7"}, 7},
        {{"DEFAULT COMPANY=8,0"}, 8},  // the module's decimal comma
        {{"DEFAULT COMPANY=abc"}, 1},
        {{}, 1},
    };
    for (const auto& caso : casos) {
        // The company is chosen while connecting, so each case needs a login of its own.
        dm->Database1->close();
        conectaSozinho(caso.extras);
        EXPECT_EQ(zemor::data::EmpresaAtual().toInt(), caso.empresa) << caso.extras.join(",").toStdString();
        EXPECT_EQ(naConexaoDoModulo("zemor_nls_definido()").toLongLong(), 1);
        EXPECT_EQ(naConexaoDoModulo("zemor_papel_ativo()").toString(), "ZEMOR_USER");
    }
}

// Nothing opens Database1 explicitly: the query inside EmpresaAtual does. It already reads 4, so
// the login steps have finished before that first query gets its answer.
TEST_P(DataModuleLibrary, QueryBeforeAnyHandOverConnectsByItself)
{
    setRolePassword("senha-teste");
    qputenv("ZEMOR_ROLE_PASSWORD", "senha-teste");
    dm->Database1->setParams({"SERVER NAME=" + url(), "DEFAULT COMPANY=4"});
    EXPECT_EQ(zemor::data::EmpresaAtual().toInt(), 4);
    EXPECT_TRUE(dm->Database1->connected());
    EXPECT_FALSE(dm->Database1->handleAttached());
}

TEST_P(DataModuleLibrary, WrongOrMissingRolePasswordFailsAndShowsItNowhere)
{
    setRolePassword("senha-certa");
    qputenv("ZEMOR_ROLE_PASSWORD", "senha-errada-42");
    // Caught by hand instead of with EXPECT_THROW, because the message is checked too: it has to
    // name the role but neither password.
    try {
        conectaSozinho();
        ADD_FAILURE() << "connected with a wrong role password";
    } catch (const zemor::db::DbError& e) {
        EXPECT_FALSE(e.message().contains("senha-errada-42")) << e.what();
        EXPECT_FALSE(e.message().contains("senha-certa")) << e.what();
        EXPECT_TRUE(e.message().contains("ZEMOR_USER")) << e.what();
    }
    EXPECT_FALSE(dm->Database1->connected());

    qunsetenv("ZEMOR_ROLE_PASSWORD");
    try {
        conectaSozinho();
        ADD_FAILURE() << "connected without a role password";
    } catch (const zemor::db::DbError& e) {
        // Without a password the message names the variable that has to be set.
        EXPECT_TRUE(e.message().contains("ZEMOR_ROLE_PASSWORD")) << e.what();
    }
    EXPECT_FALSE(dm->Database1->connected());
}

// The server's log at its most verbose: every statement, its duration, every
// parameter in full, also of failing statements.
const char* const kLogTotal[] = {
    "log_statement = 'all'",          "log_min_duration_statement = 0",        "log_duration = on",
    "log_parameter_max_length = -1",  "log_parameter_max_length_on_error = -1", "log_min_error_statement = debug5",
    "log_error_verbosity = verbose",
};

// Every statement logged while the keys are set, the wrong password is tried
// and the right one used: neither password reaches the log, nor the keys the
// server keeps, nor a proof (with the stored key, a logged proof gives the
// client key away, and that logs in without the password).
TEST_P(DataModuleLibrary, RolePasswordKeysAndProofsNeverReachTheServerLog)
{
    QString log;
    qint64 inicio = 0;
    const QString arquivoLog = qEnvironmentVariable("ZEMOR_TEST_PG_LOG");
    if (backend() == zemor::test::Backend::PostgreSQL) {
        ASSERT_FALSE(arquivoLog.isEmpty()) << "ZEMOR_TEST_PG_LOG names the server log (scripts/with-postgres.sh)";
        // The file also holds the output of earlier tests, so only what is appended after this
        // offset is read back.
        inicio = QFileInfo(arquivoLog).size();
        const QString banco = scalar("SELECT current_database()").toString();
        for (const char* ajuste : kLogTotal) {
            // ALTER DATABASE ... SET reaches only sessions that start later, here those of the
            // module. The connection already open needs the plain SET below.
            exec(QStringLiteral("ALTER DATABASE \"%1\" SET %2").arg(banco, QString::fromLatin1(ajuste)));
            exec(QStringLiteral("SET %1").arg(QString::fromLatin1(ajuste)));  // this connection sets the keys
        }
    } else {
        // The hook has to be in place before conectaSozinho opens the module's connection, or the
        // login statements would be missed.
        recordSqliteStatements();
        sqliteStatementLog().clear();
    }

    setRolePassword("Senha-Certa-7731");
    qputenv("ZEMOR_ROLE_PASSWORD", "Senha-Errada-5519");
    EXPECT_THROW(conectaSozinho(), zemor::db::DbError);
    qputenv("ZEMOR_ROLE_PASSWORD", "Senha-Certa-7731");
    conectaSozinho();
    EXPECT_EQ(naConexaoDoModulo("zemor_papel_ativo()").toString(), "ZEMOR_USER");
    dm->Database1->close();

    if (backend() == zemor::test::Backend::PostgreSQL) {
        QFile arquivo(arquivoLog);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << arquivoLog.toStdString();
        arquivo.seek(inicio);
        log = QString::fromUtf8(arquivo.readAll());
    } else {
        log = sqliteStatementLog();
    }
    // Guards the checks for absence below, which would also pass on an empty log or the wrong
    // file.
    EXPECT_TRUE(log.contains("zemor_papel_prova")) << "the login's statements were logged";
    EXPECT_FALSE(log.contains("Senha-Errada-5519")) << log.toStdString();
    EXPECT_FALSE(log.contains("Senha-Certa-7731")) << log.toStdString();
    // SQLite has no server; its stand-in log shows the values bound in this process.
    if (backend() == zemor::test::Backend::PostgreSQL) {
        EXPECT_TRUE(log.contains("papel_senha")) << "the keys were set under the log";
        EXPECT_TRUE(log.contains("inválida")) << "the refused login was logged with its statement";
        // Joins both stored keys with a space so that one scalar carries them, and the split below
        // takes them apart again.
        const QString chaves = "SELECT chave_armazenada || ' ' || chave_servidor FROM zemor.papel_senha";
        for (const QString& chave : scalar(chaves).toString().split(u' '))
            EXPECT_FALSE(log.contains(chave)) << chave.toStdString() << "\n" << log.toStdString();
        // Base64 turns 32 bytes into 43 characters and one "=" of padding, so this finds a proof
        // of that length whatever its value.
        static const QRegularExpression prova(QStringLiteral("p=[A-Za-z0-9+/]{43}="));
        EXPECT_FALSE(log.contains(prova)) << log.toStdString();
    }
}

TEST_P(DataModuleLibrary, SetEmpresaSendsTheCodeUnchanged)
{
    dm->AdotaConexaoHost(openHandle());
    dm->SetEmpresa(5);
    EXPECT_EQ(zemor::data::EmpresaAtual().toInt(), 5);
    // Zero is sent as it stands and reads back as 0, not as the company 1 that the module's own
    // login falls back to.
    dm->SetEmpresa(0);
    EXPECT_EQ(zemor::data::EmpresaAtual().toInt(), 0);
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(DataModuleLibrary);
