#include "comando_relatorio.h"

#include <QDir>

#include <cstdio>

#include "host_database.h"
#include "host_error.h"
#include "zemor/db/engine.h"

namespace zemor::host {

desossa::ResultadoRelatorio executaNoBanco(const OpcoesLidas& opcoes, const desossa::PedidoRelatorio& pedido)
{
    const QString url = opcoes.valor(QStringLiteral("url"), defaultDatabaseUrl());
    ConexaoHost conexao = step(QStringLiteral("abrir o banco de dados ") + db::ConnectionUrl::shown(url),
                               [&] { return ConexaoHost(url); });
    conexao.entregaAoModulo();
    return desossa::executaRelatorio(pedido);
}

int executaPedido(const OpcoesLidas& opcoes, const desossa::PedidoRelatorio& pedido)
{
    const QStringList arquivos = executaNoBanco(opcoes, pedido).arquivos;
    for (const QString& a : arquivos) std::fprintf(stdout, "%s\n", qPrintable(QDir::toNativeSeparators(a)));
    return 0;
}

}  // namespace zemor::host
