/*
 * Tests the launcher's own table of texts, a CSV file with a column for each language. A lookup
 * loads the table by itself, while Init loads it again and throws if that fails. The column
 * depends on the code kept by TranslateDataBase.
 */
#include <gmock/gmock.h>

#include "localization/LocalConfigManager.h"
#include "localization/LocalTranslateExtension.h"
#include "localization/TranslateDataBase.h"
#include "support/TestGame.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using Launcher = LocalTranslateExtension;

constexpr const char* kFile = "LoadingPageTranslate.csv";
// The rows hold a quoted comma, a surplus cell, an empty line, empty cells and a key that occurs
// twice.
constexpr const char* kTable = R"(key,cn,en,jp,tw
Yes,是,"Yes, please",はい,好,a note

Size,大小 {0},{0} MB,,
Twice,一,one,いち,壹
Twice,二,,に,貳
)";

TEST(LauncherTable, GivesTheTextOfAKeyOrElseTheKey) {
    TestGame game({.system = {.language = "en"}});
    game.WriteResource(kFile, kTable);

    // The later row of Twice wins, and as its English cell is empty, the key itself is returned.
    // The header row is not an entry.
    const std::pair<const char*, const char*> cases[] = {
        {"Yes", "Yes, please"},   {" Yes\n", "Yes, please"},
        {" Unknown ", "Unknown"}, {"Twice", "Twice"},
        {"key", "key"},           {" ", ""},
    };
    for (const auto& [key, text] : cases) EXPECT_EQ(Launcher::LocalizeInRes(key), text);

    EXPECT_EQ(Launcher::LocalizeInRes("Size", {"1.5"}), "1.5 MB");
    // With arguments the key is not trimmed, so this one is unknown and comes back with its
    // spaces.
    EXPECT_EQ(Launcher::LocalizeInRes(" Size ", {"1.5"}), " Size ");
    EXPECT_THAT([] { Launcher::LocalizeInRes("Size", {}); }, Fails<FormatError>());
}

TEST(LauncherTable, SpeaksChineseUnlessAnotherOfItsLanguagesIsStored) {
    TestGame game({.system = {.language = "jp"}});
    game.WriteResource(kFile, kTable);
    // A system language of jp does not select the jp column; a stored code does.
    EXPECT_EQ(Launcher::LocalizeInRes("Yes"), "是");

    for (const auto& [code, text] : {std::pair("jp", "はい"), {"tw", "好"}, {"fr", "是"}, {"", "是"}}) {
        TranslateDataBase::SetLanguageCode(code);
        EXPECT_EQ(TranslateDataBase::LanguageCode(), code);
        EXPECT_EQ(Launcher::LocalizeInRes("Yes"), text);
    }
}

TEST(LauncherTable, StaysUsableAfterItFailedToLoad) {
    TestGame game({.system = {.language = "en"}});
    EXPECT_THAT([] { LocalConfigManager::Stuff()->Init(); },
                Fails<FileNotFoundError>("LoadingPageTranslate"));
    EXPECT_EQ(Launcher::LocalizeInRes("Yes"), "Yes");

    game.WriteResource(kFile, "\nBefore,前,before,,\nShort,短,short\nAfter,后,after,,");
    // The first line is taken as the header even when empty. Short has three cells instead of
    // five: loading stops there, but keeps the earlier rows and the cells already read.
    EXPECT_THAT([] { LocalConfigManager::Stuff()->Init(); }, Fails<OutOfRangeError>("Short"));
    EXPECT_EQ(Launcher::LocalizeInRes("Before"), "before");
    EXPECT_EQ(Launcher::LocalizeInRes("Short"), "short");
    EXPECT_EQ(Launcher::LocalizeInRes("After"), "After");

    game.WriteResource(kFile, kTable);
    // A successful load replaces the old entries, so Before is gone.
    LocalConfigManager::Stuff()->Init();
    EXPECT_EQ(Launcher::LocalizeInRes("Before"), "Before");
}

}  // namespace
}  // namespace overture::test
