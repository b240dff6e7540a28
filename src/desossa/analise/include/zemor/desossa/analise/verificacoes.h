#pragma once

// The checks that say which figures of a run not to trust. Each check of the
// catalogue has a code, a severity and a function that reads the prepared run
// (its run tables and its balance) and reports what it finds: one line of
// Portuguese text saying what to look at, and the production orders (and,
// where it applies, lots and products) behind it.
//
// Adding a check: write its function (a file of verificacoes_*.cpp, with its
// statement in sql/ when it needs one) and add one line to the catalogue in
// catalogo_verificacoes.cpp.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "zemor/desossa/analise/balanco.h"
#include "zemor/desossa/analise/limites_analise.h"
#include "zemor/desossa/queries/filtros_relatorio.h"
#include "zemor/desossa/valores/precos_vigentes.h"

namespace zemor::desossa {

// "erro": the figures are wrong; "aviso": look before trusting them;
// "informação": worth knowing, nothing wrong.
enum class Severidade { Erro, Aviso, Informacao };
QString textoSeveridade(Severidade severidade);

// One finding of a check.
struct Verificacao {
    QString codigo;
    Severidade severidade = Severidade::Aviso;
    QString texto;                // one line, what to look at
    QString operacao;             // where it applies; empty: the whole run
    qlonglong codigoFamilia = 0;  // 0: every family
    QList<qlonglong> ordens;      // production orders behind it
    QList<qlonglong> lotes;
    QStringList produtos;         // "code - description"
};

// A covered production order of the period, with its weighed input and output.
struct OrdemAnalise {
    QString operacao;
    qlonglong codigoFamilia = 0;
    qlonglong idTabelaPcp = 0;
    qint64 entradaGramas = 0;
    qint64 saidaGramas = 0;  // made, leftover made and condemned
    bool padroesGravados = false;
};

// A product's net output in one covered order, with what the report weighs it against.
struct ProdutoAnalise {
    QString operacao;
    qlonglong codigoFamilia = 0;
    qlonglong idTabelaPcp = 0;
    qlonglong codigoProduto = 0;
    QString descricaoProduto;
    qlonglong idGrupo = 0;  // 0: no group
    QString codigoGrupo;    // as the report prints it, "101.1"
    qlonglong grupoPai = 0;
    QString grupo;
    bool principal = false;  // a main product ("PRODUTO"), else a by-product
    qint64 gramas = 0;
    double padraoProduto = 0;  // by the operation: reprocess standard for 'R' and 'C'
    double padraoGrupo = 0;
    bool temMeta = false;
    double meta = 0;  // the group's weighted standard recorded by closed orders
    bool temEntradaGrupo = false;
    qint64 entradaGrupoGramas = 0;  // raw material mapped to the group
    qint64 entradaFamiliaGramas = 0;
};

// What a check reads.
struct ContextoVerificacoes {
    QString nomeBanco;
    const FiltrosRelatorio& filtros;
    const Balanco& balanco;
    LimitesAnalise limites;
    std::vector<OrdemAnalise> ordens = {};      // read by verificaExecucao unless `lido`
    std::vector<ProdutoAnalise> produtos = {};  // read by verificaExecucao unless `lido`
    bool lido = false;                          // ordens and produtos already read (leitura_analise.h)
    // The prices the run's output is valued at (in force on the period's last
    // day, a price file's over the list); none: the run values nothing.
    std::optional<PrecosVigentes> precos = {};

    QList<qlonglong> ordensDe(const QString& operacao, qlonglong familia) const;  // 0 / empty: all
};

struct DefinicaoVerificacao;
using FuncaoVerificacao = void (*)(const ContextoVerificacoes&, const DefinicaoVerificacao&,
                                   std::vector<Verificacao>&);

struct DefinicaoVerificacao {
    const char* codigo;
    Severidade severidade;
    const char* descricao;  // what it checks, as help
    FuncaoVerificacao verifica;

    // A finding of this check.
    Verificacao achado(const QString& texto, const QString& operacao = QString(), qlonglong familia = 0) const;
};

// Every check, in the order they print.
const std::vector<DefinicaoVerificacao>& catalogoVerificacoes();

// Runs the catalogue over a prepared run; findings in catalogue order.
std::vector<Verificacao> verificaExecucao(const ContextoVerificacoes& contexto);

bool temErro(const std::vector<Verificacao>& verificacoes);

}  // namespace zemor::desossa
