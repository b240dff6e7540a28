/*
 * Collects the connection settings, looking each one up in the environment first and then in an
 * optional INI file. A value found in neither place is an empty string, not an error, so callers
 * must test for it.
 */
#include "zemor/data/deployment_settings.h"

#include <QSettings>

#include <memory>

namespace zemor::data {

namespace {

QString setting(const char* environment, const QString& key, const QSettings* file)
{
    // A variable that is set but empty still wins over the file.
    if (qEnvironmentVariableIsSet(environment)) return qEnvironmentVariable(environment);
    return file != nullptr ? file->value(key).toString() : QString();
}

}  // namespace

DeploymentSettings DeploymentSettings::load()
{
    std::unique_ptr<QSettings> file;
    const QString path = qEnvironmentVariable("ZEMOR_SETTINGS_FILE");
    if (!path.isEmpty()) file = std::make_unique<QSettings>(path, QSettings::IniFormat);

    DeploymentSettings s;
    s.serverName = setting("ZEMOR_SERVER_NAME", QStringLiteral("server_name"), file.get());
    s.userName = setting("ZEMOR_USER_NAME", QStringLiteral("user_name"), file.get());
    s.password = setting("ZEMOR_PASSWORD", QStringLiteral("password"), file.get());
    s.rolePassword = setting("ZEMOR_ROLE_PASSWORD", QStringLiteral("role_password"), file.get());
    return s;
}

}  // namespace zemor::data
