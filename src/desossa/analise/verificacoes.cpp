/*
 * Runs the catalogue of checks over one run and gathers their findings, and holds the helpers the
 * checks share. Each check receives the context and its own definition, builds findings through
 * achado, which stamps code and severity, and appends them to a common list. The findings
 * therefore come out in catalogue order.
 */
#include <QLocale>

#include "verificacoes_internas.h"
#include "zemor/desossa/analise/leitura_analise.h"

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

// An empty operation or a family of 0 matches everything, so the same call serves a family, a
// whole operation or the whole run.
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
    // Copied because the caller's context is const and may still need its orders and products
    // read; the balance is used as given.
    ContextoVerificacoes c = contexto;
    if (!c.lido) {
        LeituraAnalise leitura = leAnalise(c.nomeBanco, c.filtros);
        c.ordens = std::move(leitura.ordens);
        c.produtos = std::move(leitura.produtos);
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
    // Grams become kilograms with three decimals: 1234567 gives "1.234,567 kg".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(gramas) / 1000.0, 'f', 3) +
           QStringLiteral(" kg");
}

QString pct(double valor)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2) + QStringLiteral(" %");
}

// The text starts with its article so that a message can put an "n" before it: "n%2" becomes "na
// família 100 (...)".
QString onde(const QString& operacao, qlonglong familia)
{
    if (familia == 0 && operacao.isEmpty()) return QStringLiteral("a execução");
    if (familia == 0) return QStringLiteral("a operação %1").arg(tipoProcesso(operacao));
    return QStringLiteral("a família %1 (%2)").arg(familia).arg(tipoProcesso(operacao));
}

}  // namespace zemor::desossa
