// The price file: what reads, and what is refused with its line number.
#include <gtest/gtest.h>

#include "zemor/desossa/valores/precos_arquivo.h"
#include "zemor/desossa/valores/precos_vigentes.h"

namespace zemor::desossa {
namespace {

using report::Decimal;

// Building from text keeps expected values exact; a double could not hold 89.9 exactly.
Decimal d(const char* texto)
{
    return Decimal::fromString(QString::fromLatin1(texto));
}

TEST(PrecosArquivo, ReadsEitherDecimalMarkEitherSeparatorAndAnOptionalDate)
{
    // Seven lines yield four prices: the header, the blank line and the # line are skipped. The
    // line ends are mixed too, CRLF in the first three lines and LF after.
    const std::vector<PrecoInformado> precos = lePrecos(QString::fromUtf8(
        "\xEF\xBB\xBF"  // byte-order mark
        "produto;preço;vigência\r\n"
        "12001;89,90;2024-03-01\r\n"
        "\r\n"
        "# trim\n"
        "12021 ; 14.5 \n"
        "11031,0.35,01/02/2024\n"
        "\"13001\";\"32,1234\";\n"));
    ASSERT_EQ(precos.size(), 4u);
    EXPECT_EQ(precos[0].codigoProduto, 12001);
    EXPECT_EQ(precos[0].precoKg, d("89.9"));
    EXPECT_EQ(precos[0].vigencia, QDate(2024, 3, 1));
    // The number is the line's place in the file with the header counted, so a message can point
    // at it.
    EXPECT_EQ(precos[0].linha, 2);
    // The blanks around "12021 " and " 14.5 " are ignored.
    EXPECT_EQ(precos[1].precoKg, d("14.5"));
    // With no date field the date stays invalid, which marks a price without a starting day.
    EXPECT_FALSE(precos[1].vigencia.isValid());
    EXPECT_EQ(precos[2].codigoProduto, 11031);
    // With commas between the fields the decimal mark has to be a dot, as in 0.35. The date
    // 01/02/2024 is read day first, as 1 February.
    EXPECT_EQ(precos[2].vigencia, QDate(2024, 2, 1));
    // Quotes are removed, four decimals survive and the empty last field is accepted.
    EXPECT_EQ(precos[3].precoKg, d("32.1234"));
}

TEST(PrecosArquivo, AMalformedLineIsRefusedWithItsNumber)
{
    struct Caso {
        const char* texto;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"12001;89,90\n12002\n", "Linha 2 "},
        {"12001;89,90\nabc;1,00\n", "Linha 2 "},           // letters past the first line are no header
        {"12001;1.234,56\n", "Linha 1 "},                  // thousands separator
        {"12001;-5\n", "Linha 1 "},                        // negative
        {"12001;89,90;2024-02-30\n", "Linha 1 "},          // no such day
        {"12001;89,90;04/03/24\n", "Linha 1 "},            // two-digit year
        {"12001,89,90\n", "Linha 1 "},                     // comma separator with a comma decimal mark
        {"12001;5;2024-03-01;x\n", "Linha 1 "},            // a fourth field
        {"12001;5\n\n12001;6\n", "Linha 3 "},              // the same product twice undated
        {"12001;5;2024-03-01\n12001;6;01/03/2024\n", "Linha 2 "},  // ... or on the same day
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        try {
            lePrecos(QString::fromUtf8(c.texto));
            // Reached only when the malformed text was accepted, since lePrecos should have
            // thrown.
            ADD_FAILURE() << "aceito";
        } catch (const ErroArquivoPrecos& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromLatin1(c.mensagem))) << e.what();
        }
    }
}

TEST(PrecosArquivo, AnUnreadableFileIsRefusedByName)
{
    try {
        leArquivoPrecos(QStringLiteral("/nao/existe/precos.csv"));
        ADD_FAILURE() << "aceito";
    } catch (const ErroArquivoPrecos& e) {
        // No line can be blamed here, so the path is what tells the user which file failed.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("/nao/existe/precos.csv")));
    }
}

TEST(PrecosArquivo, ThePriceInForceIsTheLatestOnOrBeforeTheDay)
{
    // Product 1 has an undated price that holds until a dated one starts; product 2 has none
    // before 5 March.
    const std::vector<PrecoInformado> precos = lePrecos(QStringLiteral("1;10\n"
                                                                       "1;11;2024-03-01\n"
                                                                       "1;12;2024-03-05\n"
                                                                       "2;20;2024-03-05\n"));
    struct Caso {
        QDate dia;
        const char* produto1;
        bool produto2;
    };
    // The days sit on both sides of each change: 29 February still has 10, 1 March starts 11, 4
    // March keeps it and 5 March brings 12 and the first price of product 2.
    for (const Caso& c : {Caso{QDate(2024, 2, 29), "10", false}, Caso{QDate(2024, 3, 1), "11", false},
                          Caso{QDate(2024, 3, 4), "11", false}, Caso{QDate(2024, 3, 5), "12", true}}) {
        SCOPED_TRACE(c.dia.toString(Qt::ISODate).toStdString());
        const PrecosVigentes vigentes = precosEmVigor(precos, c.dia);
        // A missing price compares unequal to a number, so this also fails when product 1 has no
        // price at all.
        EXPECT_EQ(vigentes.preco(1), d(c.produto1));
        EXPECT_EQ(vigentes.preco(2).has_value(), c.produto2);
    }
}

}  // namespace
}  // namespace zemor::desossa
