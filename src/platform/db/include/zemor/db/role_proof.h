#pragma once

#include <QByteArray>
#include <QString>

// Proof of a database role's password by challenge and response, after SCRAM
// with SHA-256: the password never travels, neither as statement text nor as a
// statement parameter, and what travels is good for one challenge only.
//
//   client -> server  "n=<role>,r=<client nonce>"
//   server -> client  "r=<client nonce><server nonce>,s=<salt>,i=<iterations>"
//   client -> server  "r=<nonce>,p=<proof>"
//   server -> client  "v=<server signature>"
//
// The server keeps salt, iterations, StoredKey and ServerKey (base64), derived
// with PBKDF2-HMAC-SHA256; it never sees the password nor anything that logs
// in by itself. Binary values travel in base64.
//
// The client's final message and the keys are never statement text nor a
// statement value either: with every statement logged they would give the
// client key away. They travel as COPY data (copy_rows.h).
namespace zemor::db {

class Connection;

inline constexpr int kRoleKeyIterations = 600000;
inline constexpr const char kRoleKeyAlgorithm[] = "SCRAM-SHA-256";

struct RoleVerifier {
    QByteArray salt;
    int iterations = 0;
    QByteArray storedKey;
    QByteArray serverKey;
};

// A fresh random salt, keys derived from the password.
RoleVerifier makeRoleVerifier(const QString& password, int iterations = kRoleKeyIterations);
RoleVerifier makeRoleVerifier(const QString& password, const QByteArray& salt, int iterations);

QByteArray hmacSha256(const QByteArray& key, const QByteArray& message);
QByteArray randomNonce();  // base64, 24 characters

// Leaves the client's final message for the server's proof routine
// (zemor_papel_prova()) in this connection's temporary table
// zemor_papel_resposta, made when missing; throws DbError.
void sendRoleProof(Connection& connection, const QString& clientFinal);

// The client's side of one login.
class RoleLoginClient {
public:
    RoleLoginClient(const QString& role, const QString& password);

    QString firstMessage() const;
    // Throws DbError for a challenge that is not well formed or does not carry
    // this client's nonce.
    QString finalMessage(const QString& serverFirst);
    // True when the server proved it holds the keys of this password.
    bool serverVerified(const QString& serverFinal) const;

private:
    QString role_;
    QString password_;
    QByteArray clientNonce_;
    QByteArray expectedServerSignature_;
};

// The server's side, for engines whose routines run in this process.
class RoleLoginServer {
public:
    // Returns the challenge; nonce from randomNonce().
    QString challenge(const QString& clientFirst, const QString& role, const RoleVerifier& verifier);
    // One attempt per challenge: the challenge is spent whatever the outcome.
    // Returns the server's final message, or an empty string for a wrong proof.
    QString answer(const QString& clientFinal);
    bool pending() const { return !nonce_.isEmpty(); }

private:
    QByteArray nonce_;
    QString authPrefix_;
    QByteArray storedKey_;
    QByteArray serverKey_;
};

}  // namespace zemor::db
