#include "zemor/host/role_password.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

#include "zemor/db/connection.h"
#include "zemor/db/error.h"

namespace zemor::host {

QString rolePasswordHash(const QString& salt, const QString& password, int iterations)
{
    const QByteArray secret = password.toUtf8();
    QByteArray h = QCryptographicHash::hash(salt.toUtf8() + secret, QCryptographicHash::Sha256);
    for (int i = 2; i <= iterations; ++i) h = QCryptographicHash::hash(h + secret, QCryptographicHash::Sha256);
    return QString::fromLatin1(h.toHex());
}

void setRolePassword(db::Connection& connection, const QString& password)
{
    QByteArray saltBytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(saltBytes.data()), 4);
    const QString salt = QString::fromLatin1(saltBytes.toHex());
    const QString hash = rolePasswordHash(salt, password, kRolePasswordIterations);

    QSqlQuery q(connection.qt());
    auto run = [&](const QString& sql, const QVariantList& values) {
        if (!q.prepare(sql)) throw db::DbError(q.lastError().text());
        for (const QVariant& v : values) q.addBindValue(v);
        if (!q.exec()) throw db::DbError(q.lastError().text());
    };
    run(QStringLiteral("DELETE FROM zemor.papel_senha WHERE papel = ?"), {QStringLiteral("ZEMOR_USER")});
    run(QStringLiteral("INSERT INTO zemor.papel_senha (papel, sal, iteracoes, hash) VALUES (?, ?, ?, ?)"),
        {QStringLiteral("ZEMOR_USER"), salt, kRolePasswordIterations, hash});
}

}  // namespace zemor::host
