#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace zemor::db {
class Database;
}
namespace zemor::i18n {
class LanguageDispatcher;
class ToolkitLocalizer;
}  // namespace zemor::i18n

namespace zemor::data {

struct DeploymentSettings;

// The module's non-visual container: the database component every query runs
// through ("Data_Base"), the language dispatcher of all forms and the
// translation of the toolkit's own texts.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* owner = nullptr);
    ~TDataModule_Library() override;

    i18n::LanguageDispatcher* siLangDispatcher_Main = nullptr;
    db::Database* Database1 = nullptr;
    i18n::ToolkitLocalizer* cxLocalizer = nullptr;

    // Takes over the host's connection and the parameters it left in the
    // session table. Errors (a handle of another session, a failing read)
    // propagate; the component stays where the failing step left it.
    void AdotaConexaoHost(std::uint32_t handle);

    // Makes the company the current company of the database session.
    void SetEmpresa(double codigo_empresa);

    // Runs only when Database1 connects by itself: role, national-language
    // settings, default company. A failure aborts the rest and propagates.
    void Database1AfterConnect(QObject* sender);
    void DataModuleCreate(QObject* sender);

    // The parameter list Database1 starts with.
    static QStringList parametrosIniciais(const DeploymentSettings& settings);
    // "traducaodevexpress.ini" beside the running executable (the host's, not the module's).
    static QString caminhoTraducaoToolkit();
};

// The module-wide instance, created at load and freed at unload.
extern TDataModule_Library* DataModule_Library;

}  // namespace zemor::data
