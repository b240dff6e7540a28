#include "zemor/host/role_password.h"

#include <QSqlError>
#include <QSqlQuery>

#include "zemor/db/connection.h"
#include "zemor/db/error.h"

namespace zemor::host {

void setRolePassword(db::Connection& connection, const QString& password, int iterations)
{
    const db::RoleVerifier keys = db::makeRoleVerifier(password, iterations);
    QSqlQuery q(connection.qt());
    auto run = [&](const QString& sql, const QVariantList& values) {
        if (!q.prepare(sql)) throw db::DbError(q.lastError().text());
        for (const QVariant& v : values) q.addBindValue(v);
        if (!q.exec()) throw db::DbError(q.lastError().text());
    };
    run(QStringLiteral("DELETE FROM zemor.papel_senha WHERE papel = ?"), {QStringLiteral("ZEMOR_USER")});
    run(QStringLiteral("INSERT INTO zemor.papel_senha (papel, algoritmo, iteracoes, sal, chave_armazenada, "
                       "chave_servidor) VALUES (?, ?, ?, ?, ?, ?)"),
        {QStringLiteral("ZEMOR_USER"), QString::fromLatin1(db::kRoleKeyAlgorithm), keys.iterations,
         QString::fromLatin1(keys.salt.toBase64()), QString::fromLatin1(keys.storedKey.toBase64()),
         QString::fromLatin1(keys.serverKey.toBase64())});
}

}  // namespace zemor::host
