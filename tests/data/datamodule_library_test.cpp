#include <gtest/gtest.h>

#include <memory>

#include "zemor/test/session_database_test.h"
#include "zemor/app/format_settings.h"
#include "zemor/data/datamodule_library.h"
#include "zemor/data/rotinas_banco.h"
#include "zemor/db/database.h"
#include "zemor/db/error.h"
#include "zemor/db/query.h"
#include "zemor/db/session.h"

using zemor::data::TDataModule_Library;
using zemor::test::SessionDatabaseTest;

namespace {

class DataModuleLibrary : public SessionDatabaseTest {
protected:
    void SetUp() override
    {
        SessionDatabaseTest::SetUp();
        if (HasFatalFailure()) return;
        zemor::app::setFormatSettings(zemor::app::FormatSettings::brazilian());
        qunsetenv("ZEMOR_ROLE_PASSWORD");
        dm = std::make_unique<TDataModule_Library>();
    }
    void TearDown() override
    {
        dm.reset();
        qunsetenv("ZEMOR_ROLE_PASSWORD");
        SessionDatabaseTest::TearDown();
    }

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

TEST_P(DataModuleLibrary, HandOverReplacesTheParametersAndRunsNoConnectStatements)
{
    EXPECT_TRUE(dm->Database1->params().contains("BATCH COUNT=200"));
    EXPECT_EQ(dm->Database1->databaseName(), "Data_Base");
    addSessionRow("*BDE*DEFAULT COMPANY", "5", 2);
    addSessionRow("*BDE*LANGUAGE", "3", 1);

    dm->AdotaConexaoHost(openHandle());

    EXPECT_EQ(dm->Database1->params(), (QStringList{"LANGUAGE=3", "DEFAULT COMPANY=5"}));
    EXPECT_TRUE(dm->Database1->handleAttached());
    EXPECT_EQ(scalar("SELECT count(*) FROM zemor.zemor_session").toLongLong(), 0);
    // Role, language settings and company belong to a connection of its own only.
    EXPECT_EQ(naConexaoDoModulo("zemor_nls_definido()").toLongLong(), 0);
    EXPECT_TRUE(naConexaoDoModulo("zemor_papel_ativo()").isNull());
    EXPECT_EQ(zemor::data::EmpresaAtual().toInt(), 0);
}

TEST_P(DataModuleLibrary, HandOverWithoutRowsLeavesAnEmptyListAndAWorkingConnection)
{
    const auto handle = openHandle();
    addSessionRow("*BDE*LANGUAGE", "2", 1);
    dm->AdotaConexaoHost(handle);
    ASSERT_EQ(dm->Database1->params(), QStringList{"LANGUAGE=2"});

    dm->AdotaConexaoHost(handle);  // the rows were consumed by the first
    EXPECT_TRUE(dm->Database1->params().isEmpty());
    EXPECT_TRUE(dm->Database1->handleAttached());
    EXPECT_EQ(naConexaoDoModulo("1").toLongLong(), 1);
}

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
    outra.closeConnection(handle);
}

TEST_P(DataModuleLibrary, ConnectingByItselfRunsRoleLanguageSettingsAndCompany)
{
    setRolePassword("senha-teste");
    qputenv("ZEMOR_ROLE_PASSWORD", "senha-teste");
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
        dm->Database1->close();
        conectaSozinho(caso.extras);
        EXPECT_EQ(zemor::data::EmpresaAtual().toInt(), caso.empresa) << caso.extras.join(",").toStdString();
        EXPECT_EQ(naConexaoDoModulo("zemor_nls_definido()").toLongLong(), 1);
        EXPECT_EQ(naConexaoDoModulo("zemor_papel_ativo()").toString(), "ZEMOR_USER");
    }
}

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
        EXPECT_TRUE(e.message().contains("ZEMOR_ROLE_PASSWORD")) << e.what();
    }
    EXPECT_FALSE(dm->Database1->connected());
}

TEST_P(DataModuleLibrary, SetEmpresaSendsTheCodeUnchanged)
{
    dm->AdotaConexaoHost(openHandle());
    dm->SetEmpresa(5);
    EXPECT_EQ(zemor::data::EmpresaAtual().toInt(), 5);
    dm->SetEmpresa(0);
    EXPECT_EQ(zemor::data::EmpresaAtual().toInt(), 0);
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(DataModuleLibrary);
