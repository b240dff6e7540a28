#include <QLocale>

#include "verificacoes_internas.h"
#include "zemor/db/query.h"
#include "zemor/desossa/analise/consulta_analise.h"

namespace zemor::desossa {

QString textoSeveridade(Severidade severidade)
{
    switch (severidade) {
    case Severidade::Erro: return QStringLiteral("erro");
    case Severidade::Aviso: return QStringLiteral("aviso");
    case Severidade::Informacao: return QStringLiteral("informação");
    }
    return {};
}

Verificacao DefinicaoVerificacao::achado(const QString& texto, const QString& operacao, qlonglong familia) const
{
    Verificacao v;
    v.codigo = QString::fromLatin1(codigo);
    v.severidade = severidade;
    v.texto = texto;
    v.operacao = operacao;
    v.codigoFamilia = familia;
    return v;
}

QList<qlonglong> ContextoVerificacoes::ordensDe(const QString& operacao, qlonglong familia) const
{
    QList<qlonglong> lista;
    for (const OrdemAnalise& o : ordens)
        if ((operacao.isEmpty() || o.operacao == operacao) && (familia == 0 || o.codigoFamilia == familia))
            lista << o.idTabelaPcp;
    return lista;
}

std::vector<Verificacao> verificaExecucao(const ContextoVerificacoes& contexto)
{
    ContextoVerificacoes c = contexto;
    db::Query q(c.nomeBanco);
    abreConsultaAnalise(q, QStringLiteral("ordens_analise.sql"), c.filtros);
    for (q.first(); !q.eof(); q.next())
        c.ordens.push_back({q.value(QStringLiteral("OPERACAO")).toString(),
                            q.value(QStringLiteral("CODIGO_FAMILIA")).toLongLong(),
                            q.value(QStringLiteral("ID_TABELA_PCP")).toLongLong(),
                            gramas(q.value(QStringLiteral("ENTRADA"))), gramas(q.value(QStringLiteral("SAIDA"))),
                            q.value(QStringLiteral("PADROES_GRAVADOS")).toLongLong() != 0});
    db::Query p(c.nomeBanco);
    abreConsultaAnalise(p, QStringLiteral("produtos_analise.sql"), c.filtros);
    for (p.first(); !p.eof(); p.next()) {
        ProdutoAnalise a;
        a.operacao = p.value(QStringLiteral("OPERACAO")).toString();
        a.codigoFamilia = p.value(QStringLiteral("CODIGO_FAMILIA")).toLongLong();
        a.idTabelaPcp = p.value(QStringLiteral("ID_TABELA_PCP")).toLongLong();
        a.codigoProduto = p.value(QStringLiteral("CODIGO_PRODUTO")).toLongLong();
        a.descricaoProduto = p.value(QStringLiteral("DESCRICAO_PRODUTO")).toString();
        a.idGrupo = p.value(QStringLiteral("ID_GRUPO")).toLongLong();
        const QVariant codigoGrupo = p.value(QStringLiteral("CODIGO_GRUPO"));
        a.codigoGrupo = codigoGrupo.isNull() ? QString() : QString::number(codigoGrupo.toDouble(), 'f', 1);
        a.grupoPai = p.value(QStringLiteral("GRUPO_PAI")).toLongLong();
        a.grupo = p.value(QStringLiteral("GRUPO")).toString();
        a.principal = p.value(QStringLiteral("TIPO")).toString() == QLatin1String("PRODUTO");
        a.gramas = gramas(p.value(QStringLiteral("PESO")));
        a.padraoProduto = p.value(QStringLiteral("PADRAO_PRODUTO")).toDouble();
        a.padraoGrupo = p.value(QStringLiteral("PADRAO_GRUPO")).toDouble();
        const QVariant meta = p.value(QStringLiteral("META_PONDERADA"));
        a.temMeta = !meta.isNull();
        a.meta = meta.toDouble();
        const QVariant entradaGrupo = p.value(QStringLiteral("PESO_GP_ENT"));
        a.temEntradaGrupo = !entradaGrupo.isNull();
        a.entradaGrupoGramas = gramas(entradaGrupo);
        a.entradaFamiliaGramas = gramas(p.value(QStringLiteral("PESO_TOTAL_ENT")));
        c.produtos.push_back(a);
    }
    std::vector<Verificacao> achados;
    for (const DefinicaoVerificacao& d : catalogoVerificacoes()) d.verifica(c, d, achados);
    return achados;
}

bool temErro(const std::vector<Verificacao>& verificacoes)
{
    for (const Verificacao& v : verificacoes)
        if (v.severidade == Severidade::Erro) return true;
    return false;
}

QString kg(qint64 gramas)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(gramas) / 1000.0, 'f', 3) +
           QStringLiteral(" kg");
}

QString pct(double valor)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2) + QStringLiteral(" %");
}

QString onde(const QString& operacao, qlonglong familia)
{
    if (familia == 0 && operacao.isEmpty()) return QStringLiteral("a execução");
    if (familia == 0) return QStringLiteral("a operação %1").arg(tipoProcesso(operacao));
    return QStringLiteral("a família %1 (%2)").arg(familia).arg(tipoProcesso(operacao));
}

}  // namespace zemor::desossa
