#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

#include "zemor/db/database.h"

namespace zemor::db {

struct Database::Impl {
    Database* owner = nullptr;
    QString name;
    Session* session = nullptr;
    QStringList params;
    std::shared_ptr<Connection> connection;
    std::uint32_t handle = 0;     // 0: no host handle attached
    std::vector<Query*> queries;  // prepared or open on this component

    // Closes and unprepares every query: they belong to the connection that ends.
    void releaseQueries();
    void dropConnection();
    void forgetSession();  // the session is being destroyed
};

}  // namespace zemor::db
