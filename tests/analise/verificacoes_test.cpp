// The checks' catalogue: each check with the smallest change to a clean run
// that fires it, and the clean run that fires none.
#include <gtest/gtest.h>

#include <QSet>

#include "execucao_limpa.h"
#include "planta_teste.h"
#include "zemor/db/database.h"
#include "zemor/db/session.h"
#include "zemor/db/transaction.h"
#include "zemor/desossa/analise/verificacoes.h"

namespace zemor::test {
namespace {


// Stops after "values" so that a row in parentheses can be appended. Most rows come from lote(); a
// case that needs another date or no order writes its own.
const char* const loteSql =
    "insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, "
    "codigo_almoxarifado, data_producao, quantidade, peso) values ";
const char* const pesagemSql =
    "insert into zemor_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, "
    "id_parametro_lote, id_lote_entrada, data_pesagem, peso) values ";

// An aggregate whose later members have defaults, so a case usually gives just the code and the
// change. The order of the members matters, as the cases fill them by position.
struct Caso {
    const char* codigo;
    QString mudanca;  // statements on top of the clean run
    QString ordens = QStringLiteral("500");
    int metodo = 0;
    std::optional<desossa::PrecosVigentes> precos = {};  // the output valued at these
};

// PICANHA and OSSO priced, PATINHO not.
desossa::PrecosVigentes semPrecoDoPatinho()
{
    // Prices go by product code (2001, 3001), not by the sequential number (11, 21) that the
    // inserts use. PATINHO, 2003, is left out on purpose.
    desossa::PrecosVigentes p;
    p.define(2001, report::Decimal::fromString(QStringLiteral("50")));
    p.define(3001, report::Decimal::fromString(QStringLiteral("0.5")));
    return p;
}

// One output row with quantity 1, dated on the day of the clean run's lots. Parametro is 2 for an
// order's production and 3 for a leftover. The statement has no closing semicolon, so callers put
// one between two of them.
QString lote(int id, int parametro, int ordem, int produto, double peso)
{
    return QString::fromLatin1(loteSql) + QStringLiteral("(%1, %2, %3, %4, 1, '2024-03-04 10:00:00', 1, %5)")
                                              .arg(id)
                                              .arg(parametro)
                                              .arg(ordem)
                                              .arg(produto)
                                              .arg(peso);
}

// Takes the production order's id, not the order number: 5000 belongs to order 500 and 5010 to
// 501. The lot is text placed unquoted in the statement, so it can be an id or semLote.
QString pesagem(int id, int ordemProducao, int produto, int parametro, const QString& lote, double peso)
{
    return QString::fromLatin1(pesagemSql) + QStringLiteral("(%1, %2, %3, %4, %5, '2024-03-04 09:00:00', %6)")
                                                 .arg(id)
                                                 .arg(ordemProducao)
                                                 .arg(produto)
                                                 .arg(parametro)
                                                 .arg(lote)
                                                 .arg(peso);
}

const QString semLote = QStringLiteral("null");

// One case per code, each applied alone to the clean run. New rows take ids from 150 for lots and
// 40 for weighings, clear of those the clean run uses. A check added to the catalogue needs a case
// here, or the test that walks this list fails.
std::vector<Caso> casos()
{
    // Worked from 200 kg in and 196 out: 10 kg more bone gives 206 out; 6 kg condemned gives a
    // loss of -2 kg while output stays below input; bone cut from 136 to 128 raises the loss to 12
    // kg, or 6 %; a 30 kg leftover is 15 % of the raw material. In the group case, 20 kg of
    // PICANHA stand against 10 kg of their own raw material, 200 %.
    return {
        {"SAIDA_ACIMA_ENTRADA", lote(150, 2, 500, 21, 10)},
        {"RENDIMENTO_GRUPO_ACIMA_100",
         // group 101.1 fed by 10 kg of another raw material only
         QStringLiteral("insert into zemor_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo, "
                        "rendimento_padrao) values (2, 1002, 'DIANTEIRO BOI', 1, 0);"
                        "delete from zemor_pcp.grupo_materia_prima where sequencial_produto = 1 and id_grupo = 11;"
                        "insert into zemor_pcp.grupo_materia_prima (sequencial_produto, id_grupo) values (2, 11);") +
             pesagem(40, 5000, 2, 1, semLote, 10)},
        {"PERDA_NEGATIVA",
         QStringLiteral("insert into zemor_pcp.movimento_condenacao (id_movimento_condenacao, id_tabela_pcp, "
                        "sequencial_produto, data_movimento, quantidade, peso) values (1, 500, 11, "
                        "'2024-03-04 12:00:00', 1, 6)")},
        {"PRODUCAO_SEM_PADRAO", QStringLiteral("update zemor_pcp.grupo set rendimento_padrao = 0 where id_grupo = 13;") +
                                    lote(150, 2, 500, 14, 1)},
        {"PERDA_ACIMA_LIMITE", QStringLiteral("update zemor_pcp.lote_entrada set peso = 128 where id_lote_entrada = 105")},
        {"PRODUTO_SEM_PADRAO", lote(150, 2, 500, 14, 1)},
        {"GRUPO_SEM_META", QString(), QStringLiteral("500"), 1},
        {"PADRAO_FORA_DO_METODO", QStringLiteral("update zemor_pcp.grupo set rendimento_padrao = 90 where id_grupo = 11")},
        {"VARIACAO_GRUPO", QStringLiteral("update zemor_ven.produto set rendimento_padrao = 3 where sequencial_produto = 11")},
        {"ORDEM_SEM_SAIDA", pesagem(40, 5010, 1, 1, semLote, 1), QStringLiteral("500\n501")},
        {"ORDEM_SEM_ENTRADA", lote(150, 2, 501, 11, 1), QStringLiteral("500\n501")},
        {"LOTE_OUTRA_FAMILIA",
         QStringLiteral("insert into zemor_pcp.tabela_pcp (id_tabela_pcp, descricao, id_familia, id_linha_producao, "
                        "data_programacao, origem, operacao) values (700, 'OP 700', 2, 10, '2024-03-01 00:00:00', "
                        "'P', 'P');") +
             lote(150, 2, 700, 1, 1) + u';' + pesagem(40, 5000, 1, 1, QStringLiteral("150"), 1)},
        {"SOBRA_ANTERIOR_ALTA", lote(150, 3, 501, 11, 30) + u';' + pesagem(40, 5000, 11, 3, QStringLiteral("150"), 30)},
        {"PESO_MEDIO_CAIXA",
         // PATINHO in boxes of 40 kg in orders 500 and 501, of 10 kg in order 600
         lote(150, 2, 501, 13, 40) + u';' + lote(151, 2, 501, 13, 40) + u';' + lote(152, 2, 600, 13, 10) + u';' +
             lote(153, 2, 600, 13, 10),
         QStringLiteral("500\n501\n600")},
        {"PESAGENS_DESCARTADAS",
         QString::fromLatin1(loteSql) + QStringLiteral("(150, 1, null, 1, 1, '2024-03-01 10:00:00', 1, 3);") +
             pesagem(40, 5000, 1, 1, QStringLiteral("150"), 3) + u';' +
             QStringLiteral("insert into zemor_pec.entrada_desossa_retorno (id_entrada_desossa_retorno, "
                            "id_lote_entrada_lido, data_retorno, peso_retorno) values (1, 150, "
                            "'2024-03-04 10:00:00', 3)")},
        {"ORDEM_ABERTA", QStringLiteral("delete from zemor_pcp.tabela_pcp_rendimento")},
        {"PRODUTO_SEM_PRECO", QString(), QStringLiteral("500"), 0, semPrecoDoPatinho()},
    };
}

class VerificacoesTest : public PlantaTeste {
protected:
    void SetUp() override
    {
        PlantaTeste::SetUp();
        if (!HasFatalFailure()) exec(QString::fromUtf8(execucaoLimpa));
    }

    // Follows the run's own sequence: the filters are completed, the output is opened for them,
    // the balance is computed and the checks get both. The limits are the defaults, so the cases
    // depend on those values.
    std::vector<desossa::Verificacao> verifica(const QString& ordens, int metodo = 0,
                                               std::optional<desossa::PrecosVigentes> precos = {})
    {
        desossa::FiltrosRelatorio f = filtros(ordens);
        // Set before the output is opened, so that the queries, the balance and the checks work
        // with the same method.
        f.metodoRendimentoPonderado = metodo;
        abreSaida(f);
        const desossa::Balanco b = desossa::calculaBalanco(db::moduleDatabaseName(), f);
        return desossa::verificaExecucao(
            {db::moduleDatabaseName(), f, b, desossa::LimitesAnalise{}, {}, {}, false, std::move(precos)});
    }
};

TEST_P(VerificacoesTest, ACleanRunRaisesNothing)
{
    const auto achados = verifica(QStringLiteral("500"));
    // Reports the findings one by one instead of asserting an empty list, so a failure shows the
    // code and text of what fired.
    for (const auto& v : achados) ADD_FAILURE() << v.codigo.toStdString() << ": " << v.texto.toStdString();
}

TEST_P(VerificacoesTest, EachCheckFiresOnItsSmallestFixture)
{
    QSet<QString> cobertos;
    for (const Caso& caso : casos()) {
        SCOPED_TRACE(caso.codigo);
        // Each case on the clean run, undone afterwards.
        db::Transaction caso_(db::Session::defaultSession().database(db::moduleDatabaseName()).connection());
        // Some cases change no data: GRUPO_SEM_META differs only in the method and
        // PRODUTO_SEM_PRECO only in the prices.
        if (!caso.mudanca.isEmpty()) exec(caso.mudanca);
        const auto achados = verifica(caso.ordens, caso.metodo, caso.precos);
        // Other checks may fire on the same change, as extra bone also makes the loss negative, so
        // only the case's own code is looked for.
        const desossa::Verificacao* achado = nullptr;
        for (const auto& v : achados)
            if (v.codigo == QLatin1String(caso.codigo)) achado = &v;
        // Fatal, since the lines below go through the pointer. It ends the whole test, so the
        // cases after a failing one are not tried.
        ASSERT_NE(achado, nullptr);
        EXPECT_FALSE(achado->texto.isEmpty());
        EXPECT_FALSE(achado->ordens.isEmpty());
        // The severity is stated both in the catalogue and on the finding; the two must agree.
        for (const auto& d : desossa::catalogoVerificacoes())
            if (QLatin1String(d.codigo) == achado->codigo) EXPECT_EQ(d.severidade, achado->severidade);
        // Reached only once the finding was there, so the set holds the codes that really fired,
        // and the closing loop compares it with the catalogue.
        cobertos.insert(achado->codigo);
    }
    // Every check of the catalogue has its case.
    for (const auto& d : desossa::catalogoVerificacoes())
        EXPECT_TRUE(cobertos.contains(QLatin1String(d.codigo))) << d.codigo;
}

// Needs no run, as it reads only the catalogue. The severity matters beyond the wording: an error
// is what makes the host's verificar end with code 3.
TEST_P(VerificacoesTest, OutputAboveInputNegativeLossAndNoStandardAreErrors)
{
    for (const auto& d : desossa::catalogoVerificacoes()) {
        const QString codigo = QLatin1String(d.codigo);
        const bool erro = codigo == u"SAIDA_ACIMA_ENTRADA" || codigo == u"RENDIMENTO_GRUPO_ACIMA_100" ||
                          codigo == u"PERDA_NEGATIVA" || codigo == u"PRODUCAO_SEM_PADRAO";
        // Compares in both directions: it fails if one of the four stops being an error and also
        // if another check becomes one.
        EXPECT_EQ(d.severidade == desossa::Severidade::Erro, erro) << d.codigo;
    }
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(VerificacoesTest);

}  // namespace
}  // namespace zemor::test
