#include "zemor/host/role_password.h"

#include "zemor/db/connection.h"
#include "zemor/db/copy_rows.h"

namespace zemor::host {

// The keys go as COPY data: as statement text or values, a server logging
// every statement would keep them, and with one logged proof they give the
// client key away.
void setRolePassword(db::Connection& connection, const QString& password, int iterations)
{
    const db::RoleVerifier keys = db::makeRoleVerifier(password, iterations);
    connection.exec(QStringLiteral("DELETE FROM zemor.papel_senha WHERE papel = 'ZEMOR_USER'"));
    db::copyRows(connection, QStringLiteral("zemor.papel_senha"),
                 {QStringLiteral("papel"), QStringLiteral("algoritmo"), QStringLiteral("iteracoes"),
                  QStringLiteral("sal"), QStringLiteral("chave_armazenada"), QStringLiteral("chave_servidor")},
                 {{QStringLiteral("ZEMOR_USER"), QString::fromLatin1(db::kRoleKeyAlgorithm), keys.iterations,
                   QString::fromLatin1(keys.salt.toBase64()), QString::fromLatin1(keys.storedKey.toBase64()),
                   QString::fromLatin1(keys.serverKey.toBase64())}});
}

}  // namespace zemor::host
