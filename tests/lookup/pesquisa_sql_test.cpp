#include <gtest/gtest.h>

#include "zemor/lookup/pesquisa_global.h"
#include "zemor/lookup/pesquisa_sql.h"
#include "zemor/test/qt_printing.h"

using namespace zemor::lookup;

namespace {

TEST(Predicado, EachOperatorBindsTheTrimmedValue)
{
    struct Caso {
        const char* operador;
        const char* sql;
        const char* valor;
    };
    const Caso casos[] = {
        {"Contendo", " LIKE :valor_pesquisa", "%boi%"},
        {"Iniciado", " LIKE :valor_pesquisa", "boi%"},
        {"Finalizado", " LIKE :valor_pesquisa", "%boi"},
        {"=", " = :valor_pesquisa", "boi"},
        {"<", " < :valor_pesquisa", "boi"},
        {"<=", " <= :valor_pesquisa", "boi"},
        {">", " > :valor_pesquisa", "boi"},
        {">=", " >= :valor_pesquisa", "boi"},
        {"<>", " <> :valor_pesquisa", "boi"},
    };
    for (const Caso& c : casos) {
        const Comparacao p = Predicado(QString::fromUtf8(c.operador), QStringLiteral(" \tboi\r\n"));
        EXPECT_EQ(p.sql, QString::fromUtf8(c.sql)) << c.operador;
        EXPECT_EQ(p.valor, QString::fromUtf8(c.valor)) << c.operador;
    }
    EXPECT_EQ(Predicado(QStringLiteral("Contendo"), QStringLiteral("a_b%")).valor, QStringLiteral("%a_b%%"));
    EXPECT_THROW(Predicado(QStringLiteral("; drop"), QStringLiteral("x")), std::invalid_argument);
}

TEST(CondicaoPesquisa, ColumnIsQuotedAndTheCaseModeFoldsBothSidesAlike)
{
    const auto maiusculas = condicaoPesquisa(QStringLiteral("Descrição \"x\""), QStringLiteral("Iniciado"),
                                             ModoCaixa::Maiusculas, QStringLiteral("ação"));
    EXPECT_EQ(maiusculas.sql, QStringLiteral("WHERE zemor_maiusculas(\"Descrição \"\"x\"\"\") LIKE :valor_pesquisa"));
    EXPECT_EQ(maiusculas.valor, QStringLiteral("AÇÃO%"));

    const auto minusculas =
        condicaoPesquisa(QStringLiteral("c"), QStringLiteral("="), ModoCaixa::Minusculas, QStringLiteral("AÇÃO"));
    EXPECT_EQ(minusculas.sql, QStringLiteral("WHERE zemor_minusculas(\"c\") = :valor_pesquisa"));
    EXPECT_EQ(minusculas.valor, QStringLiteral("ação"));

    const auto identico =
        condicaoPesquisa(QStringLiteral("c"), QStringLiteral("<>"), ModoCaixa::Identico, QStringLiteral("Ação"));
    EXPECT_EQ(identico.sql, QStringLiteral("WHERE \"c\" <> :valor_pesquisa"));
    EXPECT_EQ(identico.valor, QStringLiteral("Ação"));
}

TEST(ComCondicao, ReplacesWhatStandsBetweenTheMarkersAndKeepsTheSort)
{
    const QStringList sql = {"SELECT * FROM (",      "x",           ") T",
                             "/* Clausula WHERE */", "WHERE velha", "/* Clausula ORDER BY */",
                             "ORDER BY \"a\""};
    EXPECT_EQ(comCondicao(sql, QStringLiteral("WHERE nova")),
              (QStringList{"SELECT * FROM (", "x", ") T", "/* Clausula WHERE */", "WHERE nova",
                           "/* Clausula ORDER BY */", "ORDER BY \"a\""}));
    EXPECT_THROW(comCondicao(QStringList{"select 1"}, QStringLiteral("WHERE nova")), std::logic_error);
}

TEST(SqlOrdenadaPeloTitulo, SplitsAtTheFirstWhereAndOrderByAndFlipsTheDirection)
{
    const QString col = QStringLiteral("\"Nome\"");
    struct Caso {
        const char* antes;
        const char* depois;
    };
    const Caso casos[] = {
        {"select * from t\n", "select * from t\n order by \"Nome\" ASC /* ORDER ASC */"},
        {"select * from t where a = 1\n", "select * from t  where a = 1 order by \"Nome\" ASC /* ORDER ASC */"},
        {"select * from t order by x\n", "select * from t  order by \"Nome\" ASC /* ORDER ASC */"},
        {"select * from t where a = 1 order by x\n",
         "select * from t  where a = 1 order by \"Nome\" ASC /* ORDER ASC */"},
        {"select * from t order by \"Nome\" ASC /* ORDER ASC */\n",
         "select * from t  order by \"Nome\" DESC /* ORDER DESC */"},
        {"select * from t order by \"Nome\" DESC /* ORDER DESC */\n",
         "select * from t  order by \"Nome\" ASC /* ORDER ASC */"},
        // The old order was exactly this column: no order at all.
        {"select * from t order by \"Nome\"\n", "select * from t "},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(sqlOrdenadaPeloTitulo(QString::fromUtf8(c.antes), col), QString::fromUtf8(c.depois)) << c.antes;
}

}  // namespace
