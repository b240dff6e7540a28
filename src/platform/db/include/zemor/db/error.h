#pragma once

#include <stdexcept>
#include <string>

#include <QString>

namespace zemor::db {

// Every failure of the engine or of a statement arrives as this exception,
// carrying the engine's own message unchanged.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace zemor::db
