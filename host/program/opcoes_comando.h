#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace zemor::host {

// Input a command refuses (exit code 2): one message for its user.
class EntradaRecusada : public std::runtime_error {
public:
    explicit EntradaRecusada(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

// One option of a command: "--nome <valor>", or a switch when valor is null.
struct Opcao {
    const char* nome;
    const char* valor;
    const char* descricao;
    bool repetivel = false;  // given several times, every value counts, in order
};

// The options a command line gave, by name.
class OpcoesLidas {
public:
    bool ajuda = false;  // -h or --help: nothing else is read

    bool tem(const QString& nome) const;
    // The value given, or `padrao` when the option was not given.
    QString valor(const QString& nome, const QString& padrao = QString()) const;
    QStringList valores(const QString& nome) const;

    void acrescenta(const QString& nome, const QString& valor);

private:
    std::vector<std::pair<QString, QString>> dadas_;
};

// Reads the arguments after the command's name, the same way for every
// command: "--nome valor", "--nome=valor", "-nome" as "--nome". An unknown
// option, a missing value, a value given to a switch, an option given twice
// (unless repeatable) and a stray argument throw EntradaRecusada.
OpcoesLidas leOpcoes(const QStringList& argumentos, const std::vector<Opcao>& opcoes);

// "uso: zemor-host <uso>" and one line per option, -h/--help last.
QString textoAjuda(const QString& uso, const std::vector<Opcao>& opcoes);

}  // namespace zemor::host
