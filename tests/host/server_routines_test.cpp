/*
 * Checks the routines the host offers through SQL, on both backends: current company, language
 * flag, role login, error texts, clock, accounting inconsistencies and the weighted yield
 * standard. Where state belongs to a session, a second connection shows that it is not shared. A
 * role login has a fixed order: the client's first message, the server's challenge, the proof, and
 * last the server's own answer, which the client checks.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include <cstdlib>
#include <functional>
#include <memory>

#include "sql_helpers.h"
#include "zemor/db/role_proof.h"
#include "zemor/host/role_password.h"
#include "zemor/test/host_database_test.h"

namespace zemor::test {
namespace {

class ServerRoutinesTest : public HostDatabaseTest {};

// Null means that neither this connection nor the server configuration names a company.
QVariant empresa(db::Connection& c)
{
    return scalar(c, QStringLiteral("SELECT zemor_get_empresa() FROM dual"));
}

TEST_P(ServerRoutinesTest, CompanyBelongsToTheConnectionAndStartsAtTheConfiguredDefault)
{
    auto other = openConnection();
    EXPECT_TRUE(empresa(connection()).isNull()) << "no default configured: no company";

    EXPECT_EQ(scalar(connection(), QStringLiteral("SELECT zemor_set_empresa(?) FROM dual"), {5.0}).toLongLong(), 5);
    EXPECT_EQ(empresa(connection()).toLongLong(), 5);
    EXPECT_TRUE(empresa(*other).isNull());

    // The other connection has already read null, so getting 2 now shows that the default is
    // looked up on each call and not fixed when the connection opens. The 5 set on the first
    // connection still wins over it.
    run(connection(), QStringLiteral("UPDATE zemor.configuracao_servidor SET empresa_padrao = 2"));
    EXPECT_EQ(empresa(*other).toLongLong(), 2);
    EXPECT_EQ(empresa(connection()).toLongLong(), 5);

    run(connection(), QStringLiteral("SELECT zemor_set_empresa(0) FROM dual"));
    EXPECT_EQ(empresa(connection()).toLongLong(), 0) << "0 is kept as sent";
    run(connection(), QStringLiteral("SELECT zemor_set_empresa(NULL) FROM dual"));
    EXPECT_EQ(empresa(connection()).toLongLong(), 2) << "NULL goes back to the default";
}

TEST_P(ServerRoutinesTest, LanguageSettingIsRecordedPerConnection)
{
    auto other = openConnection();
    const QString flag = QStringLiteral("SELECT zemor_nls_definido() FROM dual");
    EXPECT_EQ(scalar(connection(), flag).toLongLong(), 0);
    run(connection(), QStringLiteral("SELECT zemor_set_nls_parameters() FROM dual"));
    EXPECT_EQ(scalar(connection(), flag).toLongLong(), 1);
    EXPECT_EQ(scalar(*other, flag).toLongLong(), 0);
}

// The proof goes as the module sends it, out of the statement text.
QVariant provaNoPapel(db::Connection& c, const QString& prova)
{
    // zemor_papel_prova() takes no argument and checks the proof sent beforehand on this
    // connection, so sending has to come first.
    db::sendRoleProof(c, prova);
    return scalar(c, QStringLiteral("SELECT zemor_papel_prova() FROM dual"));
}

// The role's login on a connection: challenge, then proof. Returns the proof sent.
QString entraNoPapel(db::Connection& c, const QString& senha)
{
    // One client object serves the whole login, because the proof and the check of the server's
    // answer both build on its first message. A refusal by the server leaves this function as a
    // DbError.
    db::RoleLoginClient cliente(QStringLiteral("ZEMOR_USER"), senha);
    const QString desafio =
        scalar(c, QStringLiteral("SELECT zemor_papel_desafio(?) FROM dual"), {cliente.firstMessage()}).toString();
    const QString prova = cliente.finalMessage(desafio);
    const QString comprovante = provaNoPapel(c, prova).toString();
    EXPECT_TRUE(cliente.serverVerified(comprovante)) << comprovante.toStdString();
    return prova;
}

// Passes only when the step throws a DbError whose message contains the expected text. After a
// step that wrongly succeeds, ADD_FAILURE records it and lets the test go on.
void esperaRecusa(const std::function<void()>& passo, const QString& mensagem)
{
    try {
        passo();
        ADD_FAILURE() << "no error, expected " << mensagem.toStdString();
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains(mensagem)) << e.what();
    }
}

TEST_P(ServerRoutinesTest, RoleLoginNeedsAProofOfThePasswordForEachChallenge)
{
    const QString papelAtivo = QStringLiteral("SELECT zemor_papel_ativo() FROM dual");
    esperaRecusa([&] { entraNoPapel(connection(), QStringLiteral("qualquer")); },
                 QStringLiteral("Papel ZEMOR_USER sem senha configurada"));

    host::setRolePassword(connection(), QStringLiteral("Certa#2024"), 4096);
    esperaRecusa([&] { entraNoPapel(connection(), QStringLiteral("Errada-xyz-831")); },
                 QStringLiteral("Senha do papel ZEMOR_USER inválida"));
    EXPECT_TRUE(scalar(connection(), papelAtivo).isNull());

    auto outra = openConnection();
    const QString prova = entraNoPapel(*outra, QStringLiteral("Certa#2024"));
    EXPECT_EQ(scalar(*outra, papelAtivo).toString(), QStringLiteral("ZEMOR_USER"));
    EXPECT_TRUE(scalar(connection(), papelAtivo).isNull());

    // A proof seen once is worth nothing: neither alone nor against a new challenge.
    esperaRecusa([&] { provaNoPapel(connection(), prova); }, QStringLiteral("Senha do papel ZEMOR_USER inválida"));
    db::RoleLoginClient cliente(QStringLiteral("ZEMOR_USER"), QStringLiteral("x"));
    // With a challenge now open, the refusal below comes from the proof itself, which was computed
    // for the other connection's challenge. Only this client's first message is used, so its
    // password does not matter.
    scalar(connection(), QStringLiteral("SELECT zemor_papel_desafio(?) FROM dual"), {cliente.firstMessage()});
    esperaRecusa([&] { provaNoPapel(connection(), prova); }, QStringLiteral("Senha do papel ZEMOR_USER inválida"));
    EXPECT_TRUE(scalar(connection(), papelAtivo).isNull());
}

// A role of the database that is not the owner of the host's objects, with
// what a user of the module is given: every table but the login's.
class UsuarioComum {
public:
    // Sets up the role through the owner's connection, then logs in as it. The owner must be
    // allowed to create roles, and the server must accept the new one without a password.
    UsuarioComum(db::Connection& dono, const QString& urlDono) : dono_(dono)
    {
        // PostgreSQL roles belong to the whole server, not to one database, so the name is derived
        // from the database's name to keep tests on different databases apart. It has 23
        // characters, under the limit of 63, and needs no quotes.
        nome_ = QStringLiteral("zc_") + scalar(dono, QStringLiteral("SELECT md5(current_database())")).toString().left(20);
        dono.exec(QStringLiteral("CREATE ROLE %1 LOGIN").arg(nome_));
        for (const char* esquema : {"zemor", "zemor_fis", "public"}) {
            const QString e = QString::fromLatin1(esquema);
            dono.exec(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(e, nome_));
            dono.exec(QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA %1 TO %2").arg(e, nome_));
        }
        // GRANT ON ALL TABLES has just covered these two tables as well, so the REVOKE has to come
        // after the loop.
        dono.exec(QStringLiteral("REVOKE ALL ON zemor.papel_senha, zemor.papel_sessao FROM %1").arg(nome_));
        QString url = urlDono;
        // Swaps the user part, a password included, for the new role and keeps host, port and
        // database. The owner's URL must name a user, or the pattern finds nothing to replace.
        url.replace(QRegularExpression(QStringLiteral("^postgresql://[^@/]*@")),
                    QStringLiteral("postgresql://%1@").arg(nome_));
        conexao = std::make_unique<db::Connection>(url);
    }
    // The order matters: the role's session ends first, then DROP OWNED removes its grants,
    // because PostgreSQL refuses to drop a role that still has privileges.
    ~UsuarioComum()
    {
        conexao.reset();
        dono_.exec(QStringLiteral("DROP OWNED BY %1").arg(nome_));
        dono_.exec(QStringLiteral("DROP ROLE %1").arg(nome_));
    }
    std::unique_ptr<db::Connection> conexao;

private:
    // Not owned, and used again by the destructor, so the owner's connection must outlive this
    // object.
    db::Connection& dono_;
    QString nome_;
};

// Only the routine that checked the proof activates the role: not a session
// setting, not a write to the login's rows, not a proof without a challenge.
TEST_P(ServerRoutinesTest, RoleIsActivatedOnlyByTheRoutineThatCheckedTheProof)
{
    host::setRolePassword(connection(), QStringLiteral("Certa#2024"), 4096);
    std::unique_ptr<UsuarioComum> comum;
    std::unique_ptr<db::Connection> propria;
    QStringList atalhos{QStringLiteral("SELECT zemor_papel_prova() FROM dual")};
    if (backend() == Backend::PostgreSQL) {
        // SQLite has no database users, so only PostgreSQL gets a separate role and the shortcuts
        // through a session setting or the login's tables.
        comum = std::make_unique<UsuarioComum>(connection(), url());
        atalhos << QStringLiteral("SELECT set_config('zemor.papel', 'ZEMOR_USER', false)")
                << QStringLiteral("INSERT INTO zemor.papel_sessao (pid, inicio, papel) "
                                  "VALUES (pg_backend_pid(), zemor_inicio_sessao(), 'ZEMOR_USER')")
                << QStringLiteral("UPDATE zemor.papel_sessao SET papel = 'ZEMOR_USER'")
                << QStringLiteral("SELECT chave_armazenada FROM zemor.papel_senha");
    } else {
        propria = openConnection();
    }
    db::Connection& c = comum ? *comum->conexao : *propria;
    const QString papelAtivo = QStringLiteral("SELECT zemor_papel_ativo() FROM dual");
    for (const QString& atalho : atalhos) {
        try {
            // A shortcut may be refused with an error or run to no effect; either will do, so the
            // error is dropped and only the active role counts.
            run(c, atalho);
        } catch (const db::DbError&) {
        }
        EXPECT_TRUE(scalar(c, papelAtivo).isNull()) << atalho.toStdString();
    }
    // A real login on the same connection works afterwards, so the null results above were not due
    // to a connection that cannot take the role.
    entraNoPapel(c, QStringLiteral("Certa#2024"));
    EXPECT_EQ(scalar(c, papelAtivo).toString(), QStringLiteral("ZEMOR_USER"));
}

TEST_P(ServerRoutinesTest, RoleKeysAreSlowlyDerivedWithTheirParametersStoredBeside)
{
    host::setRolePassword(connection(), QStringLiteral("Certa#2024"));
    QSqlQuery linha = run(connection(), QStringLiteral("SELECT algoritmo, iteracoes, sal, chave_armazenada, "
                                                       "chave_servidor FROM zemor.papel_senha"));
    ASSERT_TRUE(linha.next());
    EXPECT_EQ(linha.value(0).toString(), QStringLiteral("SCRAM-SHA-256"));
    EXPECT_GE(linha.value(1).toLongLong(), 600000);
    // Derives the keys again from the password and the stored salt. The count is written as
    // 600000, not read from the row, so a higher default would pass the check above and still fail
    // on the keys.
    const db::RoleVerifier chaves = db::makeRoleVerifier(
        QStringLiteral("Certa#2024"), QByteArray::fromBase64(linha.value(2).toString().toLatin1()), 600000);
    EXPECT_EQ(linha.value(3).toString().toLatin1(), chaves.storedKey.toBase64());
    EXPECT_EQ(linha.value(4).toString().toLatin1(), chaves.serverKey.toBase64());
    for (int c = 0; c < 5; ++c) EXPECT_FALSE(linha.value(c).toString().contains(QStringLiteral("Certa")));
    EXPECT_FALSE(linha.next());
}

TEST_P(ServerRoutinesTest, ErrorMessagesAreTranslatedByTheLongestKnownPiece)
{
    struct Case {
        const char* raw;
        const char* shown;
    };
    // The first two texts are SQLite's and PostgreSQL's wording for a repeated key and share one
    // translation, and each backend has to know both. Details around a known piece, such as
    // 05/2024, are dropped; a text without one comes back unchanged.
    const Case cases[] = {
        {"UNIQUE constraint failed: ordem.id", "Registro já cadastrado: esta informação não pode se repetir."},
        {"ERROR:  duplicate key value violates unique constraint \"pk\"",
         "Registro já cadastrado: esta informação não pode se repetir."},
        {"ERROR: PERMISSION DENIED for table produto",
         "Usuário sem permissão para esta operação. Procure o administrador do sistema."},
        {"ORA-20001: CTB_PERIODO_FECHADO 05/2024",
         "Período contábil fechado: o lançamento não pode ser contabilizado."},
        {"Falha sem tradução conhecida: código 42", "Falha sem tradução conhecida: código 42"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            scalar(connection(), QStringLiteral("SELECT zemor_mensagem_erro(?) FROM dual"), {QString::fromUtf8(c.raw)})
                .toString(),
            QString::fromUtf8(c.shown))
            << c.raw;
    }
}

TEST_P(ServerRoutinesTest, ServerClockRunsAheadByTheConfiguredOffset)
{
    const QString now = QStringLiteral("SELECT zemor_sysdate() FROM dual");
    // secsTo counts from the local clock to the server's, so a server ahead gives a positive
    // figure. The 2 seconds allow for the round trip and lost fractions; below, 200 minutes are
    // 12000 seconds, so 11998 to 12002 pass.
    const qint64 plain = QDateTime::currentDateTime().secsTo(asDateTime(scalar(connection(), now)));
    EXPECT_LE(std::abs(plain), 2);

    run(connection(), QStringLiteral("UPDATE zemor.configuracao_servidor SET deslocamento_minutos = 200"));
    const qint64 ahead = QDateTime::currentDateTime().secsTo(asDateTime(scalar(connection(), now)));
    EXPECT_NEAR(double(ahead), 200.0 * 60, 2.0);
    EXPECT_FALSE(scalar(connection(), QStringLiteral("SELECT zemor_usuario() FROM dual")).toString().isEmpty());
}

TEST_P(ServerRoutinesTest, InconsistenciesAreRecordedForTheCurrentCompanyAndReset)
{
    const QString pending =
        QStringLiteral("INSERT INTO zemor_fis.inconsistencia_pendente (id_inconsistencia, codigo_empresa, data, chave, "
                       "especie, documento, descricao_erro) "
                       "VALUES (?, ?, '2024-05-06 00:00:00', ?, 'NF ENTRADA', ?, 'CFOP sem conta contábil')");
    run(connection(), pending, {1, 1, 100, QStringLiteral("123")});
    run(connection(), pending, {2, 2, 200, QStringLiteral("456")});
    run(connection(), pending, {3, 2, 201, QStringLiteral("457")});
    const QString recorded = QStringLiteral("SELECT count(*) FROM zemor_fis.inconsistencia_contabilizacao");

    run(connection(), QStringLiteral("SELECT zemor_set_empresa(2) FROM dual"));
    EXPECT_EQ(scalar(connection(), QStringLiteral("SELECT zemor_grava_inconsistencia() FROM dual")).toLongLong(), 2);
    EXPECT_EQ(
        scalar(connection(),
               QStringLiteral("SELECT count(*) FROM zemor_fis.inconsistencia_contabilizacao WHERE codigo_empresa = 2"))
            .toLongLong(),
        2);

    // With no company and no default configured, rows of every company are taken: 1 + 2 = 3 more,
    // which makes 5 with the two already recorded.
    run(connection(), QStringLiteral("SELECT zemor_set_empresa(NULL) FROM dual"));
    EXPECT_EQ(scalar(connection(), QStringLiteral("SELECT zemor_grava_inconsistencia() FROM dual")).toLongLong(), 3);
    EXPECT_EQ(scalar(connection(), recorded).toLongLong(), 5);
    // Pending rows 2 and 3 have now been recorded twice, so five different ids show that each
    // record gets its own instead of the pending row's.
    EXPECT_EQ(
        scalar(connection(),
               QStringLiteral("SELECT count(DISTINCT id_inconsistencia) FROM zemor_fis.inconsistencia_contabilizacao"))
            .toLongLong(),
        5);

    // Another user's posting fails at the same time: each sees and clears its own rows.
    auto outra = openConnection();
    EXPECT_EQ(scalar(*outra, recorded).toLongLong(), 0);
    EXPECT_EQ(scalar(*outra, QStringLiteral("SELECT zemor_grava_inconsistencia() FROM dual")).toLongLong(), 3);

    EXPECT_EQ(scalar(connection(), QStringLiteral("SELECT zemor_zera_inconsistencia() FROM dual")).toLongLong(), 5);
    EXPECT_EQ(scalar(connection(), recorded).toLongLong(), 0);
    // Even a DELETE without WHERE reaches only this connection's rows, so the other one keeps its
    // 3.
    run(connection(), QStringLiteral("DELETE FROM zemor_fis.inconsistencia_contabilizacao"));
    EXPECT_EQ(scalar(*outra, recorded).toLongLong(), 3);
    EXPECT_EQ(
        scalar(connection(), QStringLiteral("SELECT count(*) FROM zemor_fis.inconsistencia_pendente")).toLongLong(), 3)
        << "the standing inconsistencies stay for the next posting";
}

// Rows (group, weighted standard) of one call, in group order.
QList<QPair<qlonglong, double>> weightedStandards(db::Connection& c, const QVariantList& arguments)
{
    // The list must hold seven values in the routine's order. Sorting matters, since the caller
    // compares the rows with the expected ones by position.
    QSqlQuery rows = run(c,
                         QStringLiteral("SELECT m.id_grupo, m.meta_ponderada FROM "
                                        "zemor_meta_rendimento_ponderada(?, ?, ?, ?, ?, ?, ?) m ORDER BY m.id_grupo"),
                         arguments);
    QList<QPair<qlonglong, double>> result;
    while (rows.next()) result.append({rows.value(0).toLongLong(), rows.value(1).toDouble()});
    return result;
}

TEST_P(ServerRoutinesTest, WeightedStandardWeighsTheChosenOrdersTheReportCoversByTheirRawMaterial)
{
    run(connection(),
        QStringLiteral(
            "INSERT INTO zemor_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, "
            "tipo_processo) VALUES (1, 1, 'DESOSSA', 'D'), (2, 2, 'DESOSSA', 'D'), (3, 1, 'DESOSSA 2', 'D')"));
    // Orders refer to a family by its id, 1 or 2, but the routine is given its code, 10 or 20, so
    // a mix-up of the two would show.
    run(connection(), QStringLiteral("INSERT INTO zemor_pcp.familia (id_familia, codigo_familia, descricao) "
                                     "VALUES (1, 10, 'TRASEIRO'), (2, 20, 'DIANTEIRO')"));
    // order: line, family, day, operation, mother order
    const QString order =
        QStringLiteral("INSERT INTO zemor_pcp.tabela_pcp (id_tabela_pcp, descricao, id_linha_producao, id_familia, "
                       "data_programacao, operacao, id_tabela_pcp_mae, origem) VALUES (?, 'OP', ?, ?, ?, ?, ?, 'P')");
    const QString day = QStringLiteral("2024-03-04 00:00:00"), next = QStringLiteral("2024-03-05 00:00:00");
    const QVariant noMother{QMetaType::fromType<int>()};
    run(connection(), order, {10, 1, 1, day, "P", 7});
    run(connection(), order, {11, 1, 1, day, "P", noMother});
    run(connection(), order, {12, 1, 1, day, "P", noMother});
    run(connection(), order, {13, 1, 1, day, "P", noMother});   // not chosen
    run(connection(), order, {14, 2, 1, day, "P", noMother});   // another company
    run(connection(), order, {15, 1, 2, day, "P", noMother});   // another family
    run(connection(), order, {16, 1, 1, next, "P", noMother});  // after the period
    run(connection(), order, {17, 1, 1, day, "R", noMother});   // reprocessing
    run(connection(), order, {18, 3, 1, day, "P", noMother});   // another line
    const QString record = QStringLiteral("INSERT INTO zemor_pcp.tabela_pcp_rendimento (id_tabela_pcp_rendimento, "
                                          "id_tabela_pcp, id_grupo, rendimento_padrao, peso_materia_prima) "
                                          "VALUES (?, ?, ?, ?, ?)");
    // Group 5 from these two: (70 × 1000 + 80 × 3000) / 4000 = 77.5, where a plain mean would give
    // 75.
    run(connection(), record, {1, 10, 5, 70.0, 1000.0});
    run(connection(), record, {2, 11, 5, 80.0, 3000.0});
    run(connection(), record, {3, 12, 6, 50.5, 500.0});
    int id = 3;
    // These orders put a low standard with a heavy weight into group 5, so one wrongly included
    // shows at once: (310000 + 50000) / 9000 = 40.0 in place of 77.5.
    for (int op : {13, 14, 15, 16, 17, 18}) run(connection(), record, {++id, op, 5, 10.0, 5000.0});
    run(connection(), record, {++id, 12, 7, 30.0, 0.0});  // no weight: no row
    // (10.0001 + 10) / 2 is a tie at the fourth decimal: it rounds up
    run(connection(), record, {++id, 10, 8, 10.0001, 1.0});
    run(connection(), record, {++id, 11, 8, 10.0, 1.0});
    // Order 11 is chosen twice and must count once; counted twice, group 5 would be 550000 / 7000,
    // about 78.57. Order 13 is entered only under key 2, which the routine must not read.
    for (int op : {10, 11, 11, 12, 14, 15, 16, 17, 18})
        run(connection(), QStringLiteral("INSERT INTO zemor.clausula_in (chave, numero) VALUES (1, ?)"), {op});
    run(connection(), QStringLiteral("INSERT INTO zemor.clausula_in (chave, numero) VALUES (2, 13)"));

    using Rows = QList<QPair<qlonglong, double>>;
    // A 0 for company, line, family or mother order means no filter on it, and both days are
    // inclusive.
    struct Case {
        const char* what;
        QVariantList arguments;  // company, first day, last day, line, family, mother order, operation
        Rows expected;
    };
    // Group 5 falls to 40.0 through order 18 when all lines count, and through order 16 when the
    // second day does. With no filters 14, 15 and 18 join in: (310000 + 3 × 50000) / 19000 =
    // 24.2105 to four decimals. Mother order 7 leaves only order 10, hence 70.0.
    const Case cases[] = {
        {"company 1, family 10, line 1", {1, day, day, 1, 10, 0, "P"}, {{5, 77.5}, {6, 50.5}, {8, 10.0001}}},
        {"every line of company 1", {1, day, day, 0, 10, 0, "P"}, {{5, 40.0}, {6, 50.5}, {8, 10.0001}}},
        {"one mother order", {1, day, day, 0, 0, 7, "P"}, {{5, 70.0}, {8, 10.0001}}},
        {"two days", {1, day, next, 1, 10, 0, "P"}, {{5, 40.0}, {6, 50.5}, {8, 10.0001}}},
        {"reprocessing", {1, day, day, 1, 10, 0, "R"}, {{5, 10.0}}},
        {"every company, line and family", {0, day, day, 0, 0, 0, "P"}, {{5, 24.2105}, {6, 50.5}, {8, 10.0001}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rows rows = weightedStandards(connection(), c.arguments);
        ASSERT_EQ(rows.size(), c.expected.size());
        for (int i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].first, c.expected[i].first);
            EXPECT_DOUBLE_EQ(rows[i].second, c.expected[i].second) << "group " << rows[i].first;
        }
    }

    auto other = openConnection();
    // The same arguments gave three groups in the first case; only the key rows, private to the
    // other connection, are missing.
    EXPECT_TRUE(weightedStandards(*other, {1, day, day, 1, 10, 0, "P"}).isEmpty())
        << "another connection has chosen no orders";
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(ServerRoutinesTest);

}  // namespace
}  // namespace zemor::test
