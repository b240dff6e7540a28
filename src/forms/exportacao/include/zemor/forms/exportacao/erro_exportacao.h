#pragma once

#include <QString>

#include <stdexcept>

namespace zemor::forms {

// A file export that could not be completed; the text is for the user.
class ErroExportacao : public std::runtime_error {
public:
    explicit ErroExportacao(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
    QString mensagem() const { return QString::fromUtf8(what()); }
};

}  // namespace zemor::forms
