/*
 * Checks how a Query finds the named parameters in its SQL and takes values for them. The
 * SqlParameters tests attach no database: they set a text, then look at the names and values the
 * Query holds. The ParamsOnDatabase tests create a three-row table in SetUp, then open or execute
 * statements with values bound by name. The text is set before any bind, because a bind is checked
 * against the names in the current statement.
 */
#include <gtest/gtest.h>

#include "zemor/db/error.h"
#include "zemor/db/query.h"
#include "zemor/test/database_test.h"

using namespace zemor::db;

namespace {

TEST(SqlParameters, FoundOutsideLiteralsCommentsAndCasts)
{
    struct Case {
        const char* sql;
        QStringList names;
    };
    const Case cases[] = {
        {"select :A, :a, :Bb from dual where x = :bB", {"a", "bb"}},
        {"select x::integer, :p::text from t", {"p"}},
        {"select ':nao' , \"col:nao\" from t where y = :sim", {"sim"}},
        {"select 1 -- :nao\nfrom t /* :nao\n :nao */ where z = :sim", {"sim"}},
        {"select $$ :nao $$, $f$ :nao $f$ from t where w = :sim", {"sim"}},
        {"select 'it''s :nao' from t where v = :1", {"1"}},
        {"begin x := :valor; end;", {"valor"}},
        // A dollar quote may follow a name at once: the name is gone from the text.
        {"select :x$$ :nao $$ from t", {"x"}},
        {"select :x$$ $$, :y from t", {"x", "y"}},
        // An array slice is no parameter; a name of digits elsewhere is.
        {"select a[1:2], a[3 :4], b[:i] from t where c = :1", {"i", "1"}},
        // Backslash escapes in E'...' strings; nested comments.
        {"select E'it\\'s :nao', e'\\\\', x from t where y = :sim", {"sim"}},
        {"select 1 /* a /* :nao */ :nao */ , :sim", {"sim"}},
    };
    for (const Case& c : cases) {
        Query query;
        query.setSql(QString::fromUtf8(c.sql));
        EXPECT_EQ(query.paramNames(), c.names) << c.sql;
    }
}

TEST(SqlParameters, BindingANameNotInTheStatementThrows)
{
    Query query;
    query.setSql(QStringLiteral("select :existe from dual"));
    EXPECT_THROW(query.bindInt(QStringLiteral("nao_existe"), 1), DbError);
    // A leading colon and the case of the letters make no difference to a bind or a lookup.
    EXPECT_NO_THROW(query.bindInt(QStringLiteral(":EXISTE"), 1));
    EXPECT_EQ(query.paramValue(QStringLiteral("Existe")).toLongLong(), 1);
}

TEST(SqlParameters, ValuesOfRemainingNamesSurviveAnSqlChange)
{
    Query query;
    query.setSql(QStringList{QStringLiteral("select :a, :b from dual")});
    query.bindInt(QStringLiteral("a"), 1);
    query.bindInt(QStringLiteral("b"), 2);
    query.setSql(QStringList{QStringLiteral("select :a from dual"), QStringLiteral("/* Clausula WHERE */")});
    EXPECT_EQ(query.paramValue(QStringLiteral("a")).toLongLong(), 1);
    EXPECT_THROW(query.paramValue(QStringLiteral("b")), DbError);
    // The count is of lines as they were set, the comment line included.
    EXPECT_EQ(query.sql().size(), 2);
}

class ParamsOnDatabase : public zemor::test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that method only, so this one has to stop
        // by itself.
        if (HasFatalFailure()) return;
        db = &attachDatabase();
        db->connection().exec(QStringLiteral("create table zemor.item (id integer, nome varchar(20))"));
        db->connection().exec(
            QStringLiteral("insert into zemor.item (id, nome) values (1, 'um'), (2, 'dois'), (3, 'tres')"));
    }
    Database* db = nullptr;
};

TEST_P(ParamsOnDatabase, RepeatedMixedCaseNameTakesOneValueEverywhere)
{
    Query query(QStringLiteral("data_base"));
    query.setSql(QStringList{
        QStringLiteral("select count(*) n, sum(id) s from zemor.item"),
        QStringLiteral("where id >= cast(:Minimo as integer) and (cast(:MINIMO as integer) = 0 or id <> :minimo)"),
    });
    // One bind serves all three spellings. With 2, "id >= 2" leaves rows 2 and 3, "2 = 0" is false
    // and "id <> 2" leaves row 3 alone: one row, sum 3.
    query.bindInt(QStringLiteral("mInImO"), 2);
    query.open();
    EXPECT_EQ(query.value(QStringLiteral("n")).toLongLong(), 1);
    EXPECT_EQ(query.value(QStringLiteral("s")).toLongLong(), 3);
}

TEST_P(ParamsOnDatabase, OpeningWithAnUnboundParameterNamesIt)
{
    Query query;
    query.setSql(QStringLiteral("select id from zemor.item where id = :um or id = :Falta"));
    // Only :um gets a value, so the error has to name the other one, in lower case although the
    // text writes :Falta.
    query.bindInt(QStringLiteral("um"), 1);
    try {
        query.open();
        FAIL() << "opened with an unbound parameter";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral(":falta"))) << error.message().toStdString();
    }
}

TEST_P(ParamsOnDatabase, PreparedOnceReopensWithNewValues)
{
    Query query;
    query.setSql(QStringLiteral("select nome from zemor.item where id = :id"));
    query.prepare();
    // The ids are out of order and each has its own name, so a result kept from the previous open
    // would show. Neither the bind nor the open may undo the prepare.
    for (const auto& [id, nome] : {std::pair{1, "um"}, std::pair{3, "tres"}, std::pair{2, "dois"}}) {
        query.bindInt(QStringLiteral("id"), id);
        query.open();
        ASSERT_EQ(query.rowCount(), 1);
        EXPECT_EQ(query.value(QStringLiteral("nome")).toString(), QString::fromUtf8(nome));
        EXPECT_TRUE(query.prepared());
    }
}

TEST_P(ParamsOnDatabase, ExecuteReportsRowsAffected)
{
    Query query;
    query.setSql(QStringLiteral("update zemor.item set nome = :nome where id > :id"));
    query.bindText(QStringLiteral("NOME"), QStringLiteral("x"));
    query.bindInt(QStringLiteral("ID"), 1);
    query.execute();
    // Of the ids 1, 2 and 3, two are above 1.
    EXPECT_EQ(query.rowsAffected(), 2);
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(ParamsOnDatabase);

}  // namespace
