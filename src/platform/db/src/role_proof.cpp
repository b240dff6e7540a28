/*
 * Proves knowledge of a role's password by challenge and response, in the manner of SCRAM-SHA-256,
 * without sending the password. The order is firstMessage(), challenge(), finalMessage(), answer()
 * and serverVerified(), each taking the text the other side produced. Both sides compute over the
 * same joined messages, so a change to one of them makes the proof fail. The server works from a
 * RoleVerifier and never needs the password.
 */
#include "zemor/db/role_proof.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

#include <openssl/evp.h>

#include <utility>

#include "zemor/db/error.h"

namespace zemor::db {

namespace {

// Fewer rounds than this from a server would make an observed proof cheap to
// attack offline.
constexpr int kMinimumIterations = 4096;

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (char& b : bytes) b = char(QRandomGenerator::system()->bounded(256));
    return bytes;
}

QByteArray sha256(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

QByteArray saltedPassword(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray secret = password.toUtf8();
    // 32 bytes is the length of a SHA-256 result, which the keys and proofs share.
    QByteArray out(32, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), iterations,
                          EVP_sha256(), int(out.size()), reinterpret_cast<unsigned char*>(out.data())) != 1)
        throw DbError(QStringLiteral("Falha ao derivar a chave do papel"));
    return out;
}

// b must be at least as long as a. In finalMessage() both have 32 bytes, and answer() compares the
// sizes first.
QByteArray exclusiveOr(const QByteArray& a, const QByteArray& b)
{
    QByteArray out(a.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < a.size(); ++i) out[i] = char(a[i] ^ b[i]);
    return out;
}

// Goes through all bytes even after a difference, so the time taken does not tell where the first
// one lies.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// Malformed text gives an empty array and not a partial one; the callers then refuse it by its
// size.
QByteArray fromBase64(const QString& text)
{
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

// One character, to which the patterns add their own repetition. It excludes the comma, which
// separates the fields.
const QString kBase64 = QStringLiteral("[A-Za-z0-9+/=]");

}  // namespace

RoleVerifier makeRoleVerifier(const QString& password, int iterations)
{
    return makeRoleVerifier(password, randomBytes(16), iterations);
}

RoleVerifier makeRoleVerifier(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray salted = saltedPassword(password, salt, iterations);
    // Only the hash of the client key is kept: enough to check a proof, while making one takes the
    // key itself.
    return {salt, iterations, sha256(hmacSha256(salted, "Client Key")), hmacSha256(salted, "Server Key")};
}

QByteArray hmacSha256(const QByteArray& key, const QByteArray& message)
{
    // Qt takes the message first and the key second, the reverse of this function.
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

QByteArray randomNonce()
{
    // 18 bytes become 24 characters without padding, within the 16 to 128 that challenge()
    // accepts.
    return randomBytes(18).toBase64();
}

RoleLoginClient::RoleLoginClient(const QString& role, const QString& password)
    : role_(role), password_(password), clientNonce_(randomNonce())
{
}

// finalMessage() calls this again for the joined text, so it must give the same result each time;
// the nonce is fixed in the constructor.
QString RoleLoginClient::firstMessage() const
{
    return QStringLiteral("n=%1,r=%2").arg(role_, QString::fromLatin1(clientNonce_));
}

QString RoleLoginClient::finalMessage(const QString& serverFirst)
{
    // Nine digits at most keep the count within an int: 999999999 is below 2147483647.
    static const QRegularExpression form(QStringLiteral("^r=(%1+),s=(%1+),i=([0-9]{1,9})$").arg(kBase64));
    const QRegularExpressionMatch m = form.match(serverFirst);
    const QString nonce = m.captured(1);
    const QByteArray salt = fromBase64(m.captured(2));
    const int iterations = m.captured(3).toInt();
    // The nonce must begin with this client's own and be longer, which shows that the server
    // answered this request and added its part.
    if (!m.hasMatch() || !nonce.startsWith(QString::fromLatin1(clientNonce_)) || nonce.size() <= clientNonce_.size() ||
        salt.isEmpty() || iterations < kMinimumIterations)
        throw DbError(QStringLiteral("Desafio de autenticação do papel %1 inválido").arg(role_));

    const QString withoutProof = QStringLiteral("r=") + nonce;
    const QByteArray authMessage = (firstMessage() + u',' + serverFirst + u',' + withoutProof).toUtf8();
    const QByteArray salted = saltedPassword(password_, salt, iterations);
    const QByteArray clientKey = hmacSha256(salted, "Client Key");
    // The server holds sha256(clientKey), so it can compute the same HMAC, undo the exclusive or
    // and hash what comes out.
    const QByteArray proof = exclusiveOr(clientKey, hmacSha256(sha256(clientKey), authMessage));
    expectedServerSignature_ = hmacSha256(hmacSha256(salted, "Server Key"), authMessage);
    return withoutProof + QStringLiteral(",p=") + QString::fromLatin1(proof.toBase64());
}

bool RoleLoginClient::serverVerified(const QString& serverFinal) const
{
    // Before finalMessage() the expected signature is empty, and undecodable text decodes to empty
    // as well; without this check the two would match.
    if (expectedServerSignature_.isEmpty() || !serverFinal.startsWith(QStringLiteral("v="))) return false;
    return sameBytes(fromBase64(serverFinal.mid(2)), expectedServerSignature_);
}

QString RoleLoginServer::challenge(const QString& clientFirst, const QString& role, const RoleVerifier& verifier)
{
    // Cleared first, so a refused request leaves no earlier challenge open to an answer.
    nonce_.clear();
    static const QRegularExpression form(QStringLiteral("^n=([^,]+),r=(%1{16,128})$").arg(kBase64));
    const QRegularExpressionMatch m = form.match(clientFirst);
    if (!m.hasMatch() || m.captured(1) != role)
        throw DbError(QStringLiteral("Pedido de autenticação do papel %1 inválido").arg(role));
    nonce_ = m.captured(2).toLatin1() + randomNonce();
    const QString serverFirst = QStringLiteral("r=%1,s=%2,i=%3")
                                    .arg(QString::fromLatin1(nonce_), QString::fromLatin1(verifier.salt.toBase64()))
                                    .arg(verifier.iterations);
    authPrefix_ = clientFirst + u',' + serverFirst;
    storedKey_ = verifier.storedKey;
    serverKey_ = verifier.serverKey;
    return serverFirst;
}

QString RoleLoginServer::answer(const QString& clientFinal)
{
    // Taking the nonce out lets each challenge be answered once, whether the answer is right or
    // wrong; a second call returns an empty string.
    const QByteArray nonce = std::exchange(nonce_, QByteArray());
    if (nonce.isEmpty()) return {};
    static const QRegularExpression form(QStringLiteral("^r=(%1+),p=(%1+)$").arg(kBase64));
    const QRegularExpressionMatch m = form.match(clientFinal);
    if (!m.hasMatch() || m.captured(1).toLatin1() != nonce) return {};
    const QByteArray proof = fromBase64(m.captured(2));
    const QByteArray authMessage = (authPrefix_ + QStringLiteral(",r=") + QString::fromLatin1(nonce)).toUtf8();
    const QByteArray signature = hmacSha256(storedKey_, authMessage);
    // The exclusive or recovers the client key, whose hash must equal the stored one. The size
    // check comes first because exclusiveOr() relies on it.
    if (proof.size() != signature.size() || !sameBytes(sha256(exclusiveOr(proof, signature)), storedKey_)) return {};
    return QStringLiteral("v=") + QString::fromLatin1(hmacSha256(serverKey_, authMessage).toBase64());
}

}  // namespace zemor::db
