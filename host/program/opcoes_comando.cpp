/*
 * Parses a command's arguments against its table of options and keeps the accepted ones as name
 * and value pairs in the order given. leOpcoes does the checking and fills an OpcoesLidas, which
 * the commands then query by name without dashes. textoAjuda prints the same table, so help and
 * parser cannot drift apart.
 */
#include "opcoes_comando.h"

#include <optional>

namespace zemor::host {

namespace {

// Returns a pointer into the caller's table, or null for an unknown name.
const Opcao* procura(const std::vector<Opcao>& opcoes, const QString& nome)
{
    for (const Opcao& o : opcoes)
        if (nome == QLatin1String(o.nome)) return &o;
    return nullptr;
}

}  // namespace

bool OpcoesLidas::tem(const QString& nome) const
{
    for (const auto& [n, v] : dadas_)
        if (n == nome) return true;
    return false;
}

// An option given as "--xlsx=" returns its empty value, not `padrao`; tem() tells that case from
// an absent option.
QString OpcoesLidas::valor(const QString& nome, const QString& padrao) const
{
    for (const auto& [n, v] : dadas_)
        if (n == nome) return v;
    return padrao;
}

QStringList OpcoesLidas::valores(const QString& nome) const
{
    QStringList todos;
    for (const auto& [n, v] : dadas_)
        if (n == nome) todos << v;
    return todos;
}

void OpcoesLidas::acrescenta(const QString& nome, const QString& valor)
{
    dadas_.emplace_back(nome, valor);
}

OpcoesLidas leOpcoes(const QStringList& argumentos, const std::vector<Opcao>& opcoes)
{
    OpcoesLidas lidas;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString& argumento = argumentos[i];
        // Help ends the reading at once, but arguments before it have already been checked: an
        // unknown option ahead of --help is still refused.
        if (argumento == QStringLiteral("-h") || argumento == QStringLiteral("--help")) {
            lidas.ajuda = true;
            return lidas;
        }
        // A lone "-" is refused here; a lone "--" passes and fails below as an option with an
        // empty name.
        if (!argumento.startsWith(u'-') || argumento.size() < 2)
            throw EntradaRecusada(QStringLiteral("argumento inesperado: %1").arg(argumento));
        QString nome = argumento.mid(argumento.startsWith(QStringLiteral("--")) ? 2 : 1);
        // Keeps "--saida=" (an empty value was given) apart from "--saida" (the value is the next
        // argument).
        std::optional<QString> valor;
        // The first '=' splits, so "--parametro=A=B" is the option parametro with the value "A=B".
        if (const qsizetype igual = nome.indexOf(u'='); igual >= 0) {
            valor = nome.mid(igual + 1);
            nome.truncate(igual);
        }
        const Opcao* opcao = procura(opcoes, nome);
        if (opcao == nullptr) throw EntradaRecusada(QStringLiteral("opção desconhecida: %1").arg(argumento));
        if (opcao->valor == nullptr && valor)
            throw EntradaRecusada(QStringLiteral("a opção --%1 não leva valor").arg(nome));
        if (opcao->valor != nullptr && !valor) {
            if (i + 1 >= argumentos.size())
                throw EntradaRecusada(QStringLiteral("falta o valor de --%1").arg(nome));
            // The next argument is taken as it is, even with a leading dash: in "--linha -1" the
            // value is "-1". The increment keeps the loop from reading it again as an option.
            valor = argumentos[++i];
        }
        // Which of two values the user meant is unknown.
        if (!opcao->repetivel && lidas.tem(nome))
            throw EntradaRecusada(QStringLiteral("Opção --%1 repetida: informe-a uma vez.").arg(nome));
        // A switch is stored with an empty value; its presence is what tem() reports.
        lidas.acrescenta(nome, valor.value_or(QString()));
    }
    return lidas;
}

QString textoAjuda(const QString& uso, const std::vector<Opcao>& opcoes)
{
    QString texto = QStringLiteral("uso: zemor-host %1\n").arg(uso);
    for (const Opcao& o : opcoes)
        texto += QStringLiteral("  --%1%2  %3\n")
                     .arg(QString::fromUtf8(o.nome),
                          o.valor ? QStringLiteral(" <%1>").arg(QString::fromUtf8(o.valor)) : QString(),
                          QString::fromUtf8(o.descricao));
    texto += QStringLiteral("  -h, --help  mostra esta ajuda\n");
    return texto;
}

}  // namespace zemor::host
