/*
 * Checks the sample's translated texts in two ways: that the table and the font are complete, and
 * that each text fits where it is shown. The first test walks the table by key and language and
 * compares glyph shapes. The second opens the pages in each language, resizes the screen and lets
 * a recursive check compare every text with its rectangle and with the visible column. The
 * language must be set before the pages are opened, because their texts are looked up along the
 * way.
 */
#include "SamplePages.h"
#include "engine/base/Strings.h"
#include "engine/scene/Template.h"
#include "launcher/LauncherDialogUtil.h"
#include "launcher/LauncherExceptionPage.h"
#include "launcher/LauncherLoadingPage.h"
#include "localization/LocalConfigManager.h"
#include "localization/LocalTranslateExtension.h"
#include "localization/TranslateDataBase.h"

namespace overture {
namespace {

using namespace ::testing;

std::string Say(std::string_view key) {
    return LocalTranslateExtension::LocalizeInRes(key);
}

class SampleTexts : public test::SamplePages {
protected:
    /// Every text at or below the node lies within its rectangle, and that on the screen, in the column as
    /// wide as a phone's that a wide window centres.
    static void ExpectTextsFit(const Node& node) {
        if (const Ref text = node.Get<Text>()) {
            // The trace lasts to the end of this block, so a failure names the text it belongs to
            // and not that of a parent.
            SCOPED_TRACE(text->Content());
            const Bounds box = node.Layout()->WorldBounds();
            // One unit of slack allows for rounding in the layout.
            EXPECT_LE(text->Extent().width, node.Layout()->Size().x + 1);
            EXPECT_LE(text->Extent().height, node.Layout()->Size().y + 1);
            // The column is 640 canvas units wide, scaled to pixels, and the rest of the screen is
            // split evenly into two margins.
            const float column = 640 * Pages().Canvas()->Scale(), margin = (Screen::Width() - column) / 2;
            EXPECT_TRUE(box.min.x >= margin - 1 && box.min.y >= 0 && box.max.x <= margin + column + 1 &&
                        box.max.y <= Screen::Height());
        }
        for (const Ref<Node>& child : node.Children()) ExpectTextsFit(*child);
    }
};

TEST_F(SampleTexts, TheTableIsCompleteAndTheFontHasAllItsCharacters) {
    const auto& table = LocalConfigManager::Stuff()->LoadingPageTranslate();
    for (const char* key :
         {"GameLoader_YesBtn", "GameLoader_NoBtn", "GameLoader_OkBtn", "GameLoader_ClearCacheComplete",
          "GameLoader_ClearCacheFail", "LoadRemoteLuncherManifest", "LoadRemoteConfig", "Addr_Init",
          "LoadingPage_ConnectError", "LoadingPage_TryAgain", "LoadingPage_QuitGame",
          "LoadingPage_AddrInitFail", "LoadingPage_FailToDownloadContent", "LoadingPage_SureDownload",
          "loading_flow", "LoadAotDll"}) {
        // The keys are listed by hand because walking the table can't reveal an entry that is
        // absent.
        EXPECT_NE(table.find(key), table.end()) << key;
    }

    const auto shapeOf = [](char32_t character) {
        return Font::Default()->Rasterise(character, 16, 0).pixels;
    };
    const engine::Bitmap missing = shapeOf(U'\U0010FFFD');
    for (const auto& [key, texts] : table) {
        for (const auto& [language, text] : texts) {
            EXPECT_NE(text, "") << key << " in " << language;
            // TakeCharacter shortens the rest by the character it returns, which is what ends the
            // loop. On a failure, the rest printed after the text shows how far the check had got.
            for (std::string_view rest = text; !rest.empty();) {
                const char32_t character = engine::TakeCharacter(rest);
                EXPECT_TRUE(engine::IsWhiteSpace(character) || shapeOf(character) != missing) << text << rest;
            }
        }
    }
}

TEST_F(SampleTexts, FitTheirPagesInEveryLanguageAndShapeOfScreen) {
    // Nothing closes the pages of the previous language, so they stay on the layer and are
    // measured again along with the new ones.
    for (const char* language : {"cn", "en", "jp", "tw"}) {
        TranslateDataBase::SetLanguageCode(language);
        engine::BuiltInResources().Load<engine::Template>("GameAdvice/PlayWell")->Root().Copy(Layer());
        Pages().Show<LauncherExceptionPage>();
        for (const char* question : {"loading_flow", "LoadingPage_FailToDownloadContent"}) {
            // The tasks are let go without an answer, which leaves both dialogs open to be
            // measured.
            LauncherDialogUtil::AskAsync(Say(question), Say("LoadingPage_TryAgain"),
                                         Say("LoadingPage_QuitGame"))
                .Forget();
        }
        const Ref loading = Pages().Show<LauncherLoadingPage>();
        // This text is inactive on a new page, so it is switched on and given a long sample.
        loading->DownloadProgressText->GetNode().SetActive(true);
        loading->DownloadProgressText->SetContent("1023.9M/2047.5M (112.8M m/s)");
        for (const char* job :
             {"LoadRemoteLuncherManifest", "LoadRemoteConfig", "Addr_Init", "", "LoadAotDll", ""}) {
            // Six jobs of 7 sum to 42, more than the 38 of a full bar, so the percentage reaches
            // its longest form, 100%.
            loading->AddJob(std::make_shared<LauncherLoadingPage::Job>(Say(job), 7.0f));
        }

        // A tall, a wide and an even narrower screen, with width to height of about 0.56, 1.78 and
        // 0.44.
        for (const auto& [width, height] : {std::pair(540, 960), std::pair(1280, 720), std::pair(400, 900)}) {
            game.App().Resize(width, height);
            game.Step(1, 6);  // Long enough for the next view.
            ExpectTextsFit(Layer());
        }
    }
    // Checked once at the end, so an error logged in any language or size fails the test.
    EXPECT_THAT(game.Logged().Errors(), IsEmpty());
}

}  // namespace
}  // namespace overture
