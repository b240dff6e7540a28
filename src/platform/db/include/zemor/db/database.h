#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

#include "zemor/db/engine.h"

namespace zemor::db {

class Connection;
class Session;
class Query;

// The one database component every query of the module names, unless it
// names another.
inline QString moduleDatabaseName()
{
    return QStringLiteral("Data_Base");
}

// A named database component ("Data_Base"). Connected either through a host
// handle (attach/detach) or by itself from its parameter list, in which case
// the after-connect event runs.
class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(const QString& name, Session* session = nullptr, QObject* parent = nullptr);
    ~Database() override;

    const QString& databaseName() const;
    Session& session() const;

    // Parameter list: "NAME=value" lines. Changing it while a handle is
    // attached throws DbError.
    QStringList params() const;
    void setParams(const QStringList& lines);
    QString param(const QString& name) const;  // case-insensitive name, empty when absent

    void attachHandle(std::uint32_t handle);  // throws DbError (other session, unknown)
    void detachHandle();
    bool handleAttached() const;

    // Connects by itself: URL from the "SERVER NAME" parameter, then runs
    // afterConnect; a failure there closes the connection again and propagates.
    void open();
    void close();  // ends a connection of its own; with a handle attached, detaches
    bool connected() const;

    // The live connection; opens one of its own when neither attached nor connected.
    Connection& connection();
    Engine engine();

    void closeDataSets();  // closes every open query bound to this component

    std::function<void(Database&)> afterConnect;

private:
    friend class Query;
    friend class Session;
    void registerQuery(Query* q);
    void unregisterQuery(Query* q);

    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace zemor::db
