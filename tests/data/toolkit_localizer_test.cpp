#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "zemor/data/datamodule_library.h"
#include "zemor/i18n/toolkit_localizer.h"

using zemor::i18n::ToolkitLocalizer;

namespace {

QString writeFile(const QTemporaryDir& dir, const QByteArray& content)
{
    const QString path = dir.filePath("traducaodevexpress.ini");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

const QByteArray kTwoLanguages = "; toolkit texts\n"
                                 "[Portuguese]\n"
                                 "QPlatformTheme::Cancel=Cancelar\n"
                                 "[Español]\n"
                                 "QPlatformTheme::Cancel=Cancelar ES\n"
                                 "QLineEdit::&Copy=&Copiar\n"
                                 "a line without equals sign\n";

}  // namespace

TEST(ToolkitLocalizer, SecondLanguageTranslatesTheToolkitOnceActive)
{
    QTemporaryDir dir;
    ToolkitLocalizer localizer;
    localizer.loadFromFile(writeFile(dir, kTwoLanguages));
    EXPECT_EQ(localizer.languages(), (QStringList{"Portuguese", "Español"}));

    localizer.setLanguageIndex(1);
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), "&Copy");
    localizer.setActive(true);
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), "&Copiar");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancelar ES");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), "OK");

    localizer.setActive(false);
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), "&Copy");
}

TEST(ToolkitLocalizer, LanguageTheFileDoesNotDefineTranslatesNothing)
{
    QTemporaryDir dir;
    ToolkitLocalizer localizer;
    localizer.loadFromFile(writeFile(dir, "[Portuguese]\nQLineEdit::&Copy=&Copiar\n"));
    localizer.setLanguageIndex(1);
    localizer.setActive(true);
    EXPECT_TRUE(localizer.isEmpty());
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), "&Copy");
}

TEST(ToolkitLocalizer, UnreadableFileIsAnError)
{
    ToolkitLocalizer localizer;
    EXPECT_THROW(localizer.loadFromFile("/nonexistent/traducaodevexpress.ini"), std::runtime_error);
}

TEST(ToolkitLocalizer, FileIsLookedForBesideTheRunningExecutable)
{
    EXPECT_EQ(zemor::data::TDataModule_Library::caminhoTraducaoToolkit(),
              QCoreApplication::applicationDirPath() + "/traducaodevexpress.ini");
}
