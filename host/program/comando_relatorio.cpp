#include "comando_relatorio.h"

#include <QDir>

#include <malloc.h>

#include <cstdio>

#include "host_database.h"
#include "host_error.h"
#include "zemor/db/engine.h"

namespace zemor::host {

namespace {

// A run sorts and frees megabytes statement after statement: memory given
// back to the system after each one was taken again, page by page, by the
// next. A batch command ends with its run; it keeps what it freed until then.
void guardaMemoriaLiberada()
{
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
}

}  // namespace

desossa::ResultadoRelatorio executaNoBanco(const OpcoesLidas& opcoes, const desossa::PedidoRelatorio& pedido)
{
    guardaMemoriaLiberada();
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
