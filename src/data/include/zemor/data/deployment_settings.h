#pragma once

#include <QString>

namespace zemor::data {

// What a connection of the module's own needs and the module never carries:
// server, account, password and the role password. Each comes from the
// environment (ZEMOR_SERVER_NAME, ZEMOR_USER_NAME, ZEMOR_PASSWORD,
// ZEMOR_ROLE_PASSWORD) or else from the INI file named by ZEMOR_SETTINGS_FILE
// (keys server_name, user_name, password, role_password).
struct DeploymentSettings {
    QString serverName;
    QString userName;
    QString password;
    QString rolePassword;

    static DeploymentSettings load();
};

}  // namespace zemor::data
