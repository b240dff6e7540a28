/*
 * Covers a dispatcher that writes one of three texts into a property of each registered object.
 * The objectName of a plain QObject serves as that property, so no window is needed. Languages
 * count from 1 to 3, in the order of the text arguments: Portuguese, Spanish, English.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include <memory>

#include "zemor/i18n/language_dispatcher.h"

using zemor::i18n::LanguageDispatcher;

namespace {

QString nameOf(const QObject& o)
{
    return o.objectName();
}

}  // namespace

TEST(LanguageDispatcher, StartsInPortugueseWithTheThreeLanguages)
{
    LanguageDispatcher d;
    EXPECT_EQ(d.activeLanguage(), 1);
    EXPECT_EQ(d.languageNames(), (QStringList{"Portuguese", "Spanish", "English"}));
}

TEST(LanguageDispatcher, SwitchingReappliesEveryRegisteredText)
{
    LanguageDispatcher d;
    QObject sair, imprime;
    d.registerText(&sair, "objectName", "Sair", "Salir", "Exit");
    d.registerText(&imprime, "objectName", "Imprime", "Imprime ES", "Print");
    EXPECT_EQ(nameOf(sair), "Sair");

    d.setActiveLanguage(2);
    EXPECT_EQ(nameOf(sair), "Salir");
    EXPECT_EQ(nameOf(imprime), "Imprime ES");
    EXPECT_EQ(d.pick("Sim", "Sí", "Yes"), "Sí");

    d.setActiveLanguage(3);
    EXPECT_EQ(nameOf(sair), "Exit");
}

TEST(LanguageDispatcher, RegisteringAppliesTheActiveLanguageAtOnce)
{
    LanguageDispatcher d;
    d.setActiveLanguage(3);
    QObject o;
    d.registerText(&o, "objectName", "Sair", "Salir", "Exit");
    EXPECT_EQ(nameOf(o), "Exit");
}

TEST(LanguageDispatcher, UnknownLanguageFallsBackToPortuguese)
{
    for (int language : {0, 4, -1}) {
        LanguageDispatcher d;
        QObject o;
        d.registerText(&o, "objectName", "Sair", "Salir", "Exit");
        // Moving to Spanish first makes the check count: reading 1 afterwards is a real fallback,
        // not the start value left in place.
        d.setActiveLanguage(2);
        d.setActiveLanguage(language);
        EXPECT_EQ(d.activeLanguage(), 1) << language;
        EXPECT_EQ(nameOf(o), "Sair") << language;
    }
}

TEST(LanguageDispatcher, MissingTranslationKeepsThePortugueseText)
{
    LanguageDispatcher d;
    QObject o;
    d.registerText(&o, "objectName", "Rendimento", "", "");
    d.setActiveLanguage(2);
    EXPECT_EQ(nameOf(o), "Rendimento");
}

TEST(LanguageDispatcher, FormsThatAreGoneAreSkipped)
{
    LanguageDispatcher d;
    // Held by pointer so that it can be destroyed between registration and switch. It is
    // registered before the surviving object, which must still get its text.
    auto gone = std::make_unique<QObject>();
    QObject stays;
    d.registerText(gone.get(), "objectName", "A", "B", "C");
    d.registerText(&stays, "objectName", "A", "B", "C");
    gone.reset();
    d.setActiveLanguage(2);  // must not touch the deleted object
    EXPECT_EQ(nameOf(stays), "B");
}

TEST(LanguageDispatcher, TheToolkitsOwnDialogsSpeakPortugueseOnlyInAPortugueseSession)
{
    // Translates anew on each call, because the answer depends on the translators installed at
    // that moment. Without one it is the source text "Cancel".
    const auto cancelar = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    {
        LanguageDispatcher d;
        d.setActiveLanguage(1);
        EXPECT_EQ(cancelar(), "Cancelar");
        d.setActiveLanguage(3);
        EXPECT_EQ(cancelar(), "Cancel");
        // Back to Portuguese before the scope ends, so that the "Cancel" found afterwards comes
        // from destroying the dispatcher.
        d.setActiveLanguage(1);
    }
    EXPECT_EQ(cancelar(), "Cancel");  // gone with the module
}
