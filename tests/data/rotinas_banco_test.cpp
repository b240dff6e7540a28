/*
 * Tests the database helper functions: company lookups, the server clock, the clausula_in rows
 * kept under a key, the search for a single value and the parameter rows left by the host. The
 * helpers take no connection argument, so the fixture attaches "Data_Base" to a host handle for
 * them to run on. Two plain tests do without the fixture and so show which calls decide before any
 * SQL is sent. Checks of clausula_in go through linhasDaChave, which reads the rows back over the
 * module's connection.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QDateTime>
#include <QSqlQuery>

#include "zemor/test/session_database_test.h"
#include "zemor/data/rotinas_banco.h"
#include "zemor/db/database.h"
#include "zemor/db/query.h"
#include "zemor/db/session.h"

using namespace zemor::data;
using zemor::test::SessionDatabaseTest;

namespace {

class RotinasBanco : public SessionDatabaseTest {
protected:
    void SetUp() override
    {
        SessionDatabaseTest::SetUp();
        if (HasFatalFailure()) return;
        attachDatabase();  // "Data_Base" on a host handle, as after DBSync
    }

    // One row of clausula_in. A value fills the one column that fits its type and leaves the other
    // two null.
    struct Linha {
        QVariant numero, data, caracter;
    };
    // What the module's own connection sees under a key.
    std::vector<Linha> linhasDaChave(int chave)
    {
        zemor::db::Query q;
        // A null NUMERO sorts first in SQLite and last in PostgreSQL, so tests that mix types must
        // not rely on where the date and text rows come.
        q.setSql("SELECT NUMERO, DATA, CARACTER FROM zemor.clausula_in WHERE CHAVE = :c ORDER BY NUMERO, CARACTER");
        q.bindInt("c", chave);
        q.open();
        std::vector<Linha> out;
        for (q.first(); !q.eof(); q.next()) out.push_back({q.value("NUMERO"), q.value("DATA"), q.value("CARACTER")});
        return out;
    }
};

}  // namespace

TEST(RotinasBancoSemBanco, NomeEmpresaForAllCompaniesRunsNoQuery)
{
    // No "Data_Base" exists here: a query would throw.
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    // Negative codes count as all companies too, not only zero.
    EXPECT_EQ(NomeEmpresa(-3), "<Todas>");
}

TEST(RotinasBancoSemBanco, InsereClausulaInRefusesOtherTypesBeforeAnyQuery)
{
    // The check goes by the exact variant type, not by whether the value is a number: uint, ushort
    // and signed char are refused here, while int, short, uchar and qulonglong are accepted in the
    // tests below.
    const QVariant invalidos[] = {
        QVariant(),
        QVariant(true),
        QVariant(uint(1)),
        QVariant::fromValue<ushort>(1),
        QVariant::fromValue<signed char>(1),
        QVariant(QByteArray("1")),
        QVariant(QStringList{"1"}),
    };
    for (const QVariant& v : invalidos) {
        try {
            InsereClausulaIn(1, v);
            ADD_FAILURE() << "no error for " << v.typeName();
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Tipo de dado inválido!") << v.typeName();
        }
    }
}

TEST_P(RotinasBanco, NomeEmpresaRaisesOnlyAtoZ)
{
    exec("INSERT INTO zemor_fis.empresa (codigo_empresa, razao_social) VALUES (7, 'Frigorífico São João ltda')");
    // Accented letters keep their lower case while a to z are raised, so "São João" becomes "SãO
    // JOãO".
    EXPECT_EQ(NomeEmpresa(7), QString::fromUtf8("FRIGORíFICO SãO JOãO LTDA"));
    // An unknown company gives an empty name, not an error.
    EXPECT_EQ(NomeEmpresa(8), "");
}

TEST_P(RotinasBanco, EmpresaAtualFollowsTheSessionAndReadsNullAsZero)
{
    QVariant atual = EmpresaAtual();
    // The null from the server arrives as an Int holding 0, so callers get the same type whether
    // or not a company is chosen.
    EXPECT_EQ(atual.typeId(), QMetaType::Int);
    EXPECT_EQ(atual.toInt(), 0);  // no company chosen, no default configured

    zemor::db::Query q;
    // Sets the company by SQL, past the helper functions, so the 12 read back has to come from the
    // session and not from a value remembered on the client.
    q.setSql("select zemor_set_empresa(:e) from dual");
    q.bindNumber("e", 12);
    q.open();
    atual = EmpresaAtual();
    EXPECT_EQ(atual.typeId(), QMetaType::Int);
    EXPECT_EQ(atual.toInt(), 12);
}

TEST_P(RotinasBanco, DataHoraServidorIsTheServerClockWithItsOffset)
{
    const QDateTime antes = QDateTime::currentDateTime();
    EXPECT_LE(std::abs(antes.secsTo(DataHoraServidor())), 2);

    setServerClockOffsetMinutes(-90);
    const QDateTime servidor = DataHoraServidor();
    ASSERT_TRUE(servidor.isValid());
    // The server runs 90 minutes behind, so the distance from now to its time is -5400 seconds.
    // The margin of 2 allows for the time the calls take.
    EXPECT_NEAR(QDateTime::currentDateTime().secsTo(servidor), -90 * 60, 2);
}

// A long list goes in several statements of many rows: every number once, in
// NUMERO, duplicates kept, other keys untouched, whatever the last statement's size.
TEST_P(RotinasBanco, InsereNumerosClausulaInWritesEveryNumberOfALongList)
{
    LimpaClausulaIn(7);
    // A neighbour under another key, which has to survive each clearing and filling of key 7.
    InsereClausulaIn(8, QVariant(99));
    for (const int quantos : {0, 1, 500, 1201}) {
        SCOPED_TRACE(quantos);
        LimpaClausulaIn(7);
        QList<qlonglong> numeros;
        // Index 3 repeats the number of index 0, so the list of 500 holds 499 distinct numbers.
        // The lists of 0 and 1 are too short for a duplicate.
        for (int i = 0; i < quantos; ++i) numeros << (i == 3 ? 100000 : 100000 + i);  // one duplicate
        InsereNumerosClausulaIn(7, numeros);
        std::vector<qlonglong> lidos;
        for (const auto& l : linhasDaChave(7)) {
            EXPECT_TRUE(l.data.isNull() && l.caracter.isNull());
            lidos.push_back(l.numero.toLongLong());
        }
        // Sorting both sides leaves the order of writing out of the comparison, while a lost or
        // doubled number still shows.
        std::sort(lidos.begin(), lidos.end());
        std::vector<qlonglong> esperados(numeros.begin(), numeros.end());
        std::sort(esperados.begin(), esperados.end());
        EXPECT_EQ(lidos, esperados);
    }
    EXPECT_EQ(linhasDaChave(8).size(), 1u);
}

TEST_P(RotinasBanco, InsereClausulaInPicksTheColumnByType)
{
    LimpaClausulaIn(5);
    InsereClausulaIn(5, QVariant(1234));
    InsereClausulaIn(5, QVariant(12.5));
    InsereClausulaIn(5, QVariant::fromValue<short>(-2));
    InsereClausulaIn(5, QVariant::fromValue<uchar>(200));
    InsereClausulaIn(5, QVariant(QDate(2024, 2, 29)));
    InsereClausulaIn(5, QVariant(QDateTime(QDate(2024, 3, 1), QTime(6, 30))));
    InsereClausulaIn(5, QVariant(QStringLiteral("ação")));
    InsereClausulaIn(6, QVariant(1));

    const auto linhas = linhasDaChave(5);
    ASSERT_EQ(linhas.size(), 7u);
    std::vector<double> numeros;
    std::vector<QDateTime> datas;
    QStringList textos;
    for (const auto& l : linhas) {
        // Each negated isNull counts as 0 or 1, so a sum of 1 means exactly one column is filled.
        const int preenchidas = !l.numero.isNull() + !l.data.isNull() + !l.caracter.isNull();
        EXPECT_EQ(preenchidas, 1);
        if (!l.numero.isNull()) numeros.push_back(l.numero.toDouble());
        if (!l.data.isNull()) datas.push_back(l.data.toDateTime());
        if (!l.caracter.isNull()) textos << l.caracter.toString();
    }
    std::sort(numeros.begin(), numeros.end());
    std::sort(datas.begin(), datas.end());
    // The uchar 200 has to arrive as a positive number; read as a signed byte it would be -56.
    EXPECT_EQ(numeros, (std::vector<double>{-2, 12.5, 200, 1234}));
    // A date without a time is stored as midnight of that day.
    EXPECT_EQ(datas, (std::vector<QDateTime>{QDateTime(QDate(2024, 2, 29), QTime(0, 0)),
                                             QDateTime(QDate(2024, 3, 1), QTime(6, 30))}));
    EXPECT_EQ(textos, QStringList{QStringLiteral("ação")});

    EXPECT_THROW(InsereClausulaIn(5, QVariant(false)), std::runtime_error);
    // The refused bool left no row behind, so the count is still the seven inserted above.
    EXPECT_EQ(linhasDaChave(5).size(), 7u);

    LimpaClausulaIn(5);
    EXPECT_TRUE(linhasDaChave(5).empty());
    EXPECT_EQ(linhasDaChave(6).size(), 1u);
}

TEST_P(RotinasBanco, InsereClausulaInTakesIntegersAsTheEngineReadsThem)
{
    zemor::db::Query lida;
    // 4000000001 is beyond the 32-bit signed limit of 2147483647, so the value has to pass through
    // the helper in a wider type than int.
    lida.setSql("SELECT 4000000001 AS GRANDE, 7 AS PEQUENO FROM dual");
    lida.open();
    LimpaClausulaIn(5);
    InsereClausulaIn(5, lida.value("GRANDE"));
    InsereClausulaIn(5, lida.value("PEQUENO"));
    InsereClausulaIn(5, QVariant(qulonglong(12)));

    std::vector<qlonglong> numeros;
    for (const auto& l : linhasDaChave(5)) numeros.push_back(l.numero.toLongLong());
    // The large number went in first but comes last, because linhasDaChave orders by NUMERO.
    EXPECT_EQ(numeros, (std::vector<qlonglong>{7, 12, 4000000001LL}));
}

// The arguments are the table, the wanted column, the key column, an extra condition and the key
// value. An empty condition adds no restriction, and a search without a match gives a null value.
TEST_P(RotinasBanco, BuscaValorBindsTheKeyAndWrapsTheCondition)
{
    exec("INSERT INTO zemor_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Um'), (2, 'Dois'), (3, 'Tres')");

    EXPECT_EQ(BuscaValor("ZEMOR_FIS.EMPRESA", "razao_social", "codigo_empresa", "", 2).toString(), "Dois");
    EXPECT_TRUE(BuscaValor("ZEMOR_FIS.EMPRESA", "razao_social", "codigo_empresa", "", 9).isNull());
    // The value keeps its type.
    EXPECT_EQ(BuscaValor("ZEMOR_FIS.EMPRESA", "codigo_empresa", "razao_social", "", QString("Tres")).toLongLong(), 3);
    // A key value is data, never SQL.
    EXPECT_TRUE(BuscaValor("ZEMOR_FIS.EMPRESA", "razao_social", "razao_social", "", QString("x' OR '1'='1")).isNull());

    // The condition is one parenthesised term: its OR cannot widen the key's match.
    EXPECT_EQ(
        BuscaValor("ZEMOR_FIS.EMPRESA e", "e.razao_social", "e.codigo_empresa", "e.razao_social = 'Um' OR 1 = 1", 3)
            .toString(),
        "Tres");
    // Key and condition must both hold: company 3 exists but is not above 5, so nothing is found.
    EXPECT_TRUE(
        BuscaValor("ZEMOR_FIS.EMPRESA e", "e.razao_social", "e.codigo_empresa", "e.codigo_empresa > 5", 3).isNull());
}

TEST_P(RotinasBanco, LeParametrosBDEConsumesTheRowsInOrder)
{
    // The rows have to be written on the very connection "Data_Base" uses, since LeParametrosBDE
    // reads only that connection's rows.
    zemor::db::Connection& host = zemor::db::Session::defaultSession().database("Data_Base").connection();
    addSessionRow(host, "*BDE*DEFAULT COMPANY", "5", 2);
    addSessionRow(host, "*BDE*LANGUAGE", "3", 1);
    // The marker is dropped at the end of the name as well as at the start, which leaves "SERVER
    // NAME".
    addSessionRow(host, "*BDE*SERVER NAME*BDE*", "srv", 3);
    addSessionRow(host, "OUTRO", "fica", 0);

    EXPECT_EQ(LeParametrosBDE(), "LANGUAGE=3\r\nDEFAULT COMPANY=5\r\nSERVER NAME=srv");
    zemor::db::Query resto;
    resto.setSql("SELECT name, c_value FROM zemor.zemor_session");
    resto.open();
    // Only the row without the *BDE* prefix is left: the others were deleted as they were read.
    ASSERT_EQ(resto.rowCount(), 1);
    EXPECT_EQ(resto.value("c_value").toString(), "fica");
    EXPECT_EQ(LeParametrosBDE(), "");
}

// Two users at once: each hand-over reads its own connection's rows only, and
// consumes nothing of the other's.
TEST_P(RotinasBanco, SessionRowsBelongToTheConnectionThatWroteThem)
{
    zemor::db::Connection& host = zemor::db::Session::defaultSession().database("Data_Base").connection();
    auto outroUsuario = openConnection();
    addSessionRow(host, "*BDE*LANGUAGE", "3", 1);
    addSessionRow(*outroUsuario, "*BDE*LANGUAGE", "2", 1);
    addSessionRow(*outroUsuario, "*BDE*DEFAULT COMPANY", "9", 2);

    EXPECT_EQ(LeParametrosBDE(), "LANGUAGE=3");
    // Read over the second user's own connection, the one whose rows are in question.
    QSqlQuery dele(outroUsuario->qt());
    ASSERT_TRUE(dele.exec("SELECT name, c_value FROM zemor.zemor_session ORDER BY n_value"));
    QStringList linhas;
    while (dele.next()) linhas << dele.value(0).toString() + "=" + dele.value(1).toString();
    // The names still carry their prefix and both rows are there, so the first user's reading left
    // them untouched.
    EXPECT_EQ(linhas, (QStringList{"*BDE*LANGUAGE=2", "*BDE*DEFAULT COMPANY=9"}));
}

// TEST_P bodies run only through an instantiation of their fixture, so a new fixture of this kind
// needs its own line like this.
ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(RotinasBanco);
