/*
 * Tests how the current language is chosen, how texts are found for it and how components on nodes
 * follow a change of it. The fixture offers four languages, has texts for two of them and builds
 * nodes from JSON templates. A test then switches the language through LanguageManager and looks
 * at the node. Some components react to the switch itself and others only when their node is
 * enabled again, which is what Reopen is for.
 */
#include <gmock/gmock.h>

#include "engine/scene/LayoutRect.h"
#include "engine/scene/Template.h"
#include "engine/system/KeyValueStore.h"
#include "localization/LanguageManager.h"
#include "localization/LocalizationExtension.h"
#include "localization/LocalizationManager.h"
#include "localization/TextFontLocalizer.h"
#include "support/TestGame.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using testing::ElementsAre;
using Extension = LocalizationExtension;

class GameLanguage : public testing::Test {
protected:
    GameLanguage() {
        // The spaces around en do not belong to the code: the tests set plain "en" and it is
        // accepted.
        game.WriteResource("game-manifest.json", R"({"language.list": "cn, en ,jp,tw"})");
        texts.Add("cn", "Hello", "你好");
        texts.Add("en", "Hello", "Hello!");
    }

    Ref<Node> Place(std::string_view json) {
        // A counter names the templates Screen1, Screen2 and so on, so a second one in the same
        // test does not overwrite the first. The test gets a copy of the root and can change it
        // without touching the template.
        const std::string name = fmt::format("Screen{}", ++screens);
        game.WriteResource(name + ".template", json);
        return engine::BuiltInResources().Load<engine::Template>(name)->Root().Copy();
    }

    static void Reopen(const Ref<Node>& node) {
        node->SetActive(false);
        node->SetActive(true);
    }

    TestGame game;
    LocalizationManager& texts = *LocalizationManager::Stuff();
    int screens = 0;
};

TEST_F(GameLanguage, IsOneThatTheBuildOffersOrElseChinese) {
    std::vector<std::string> announced;
    LanguageManager::LanguageChanged().Connect([&](const std::string& code) { announced.push_back(code); });
    EXPECT_EQ(LanguageManager::Language(), "cn");

    LanguageManager::SetLanguage("en");
    // Setting the current language again is still announced, hence two entries below. The refused
    // fr announces nothing and leaves en in place.
    LanguageManager::SetLanguage("en");
    EXPECT_THAT([] { LanguageManager::SetLanguage("fr"); },
                Fails("language fr is invalid, forget to config in luncher-manifest.json?"));
    EXPECT_EQ(LanguageManager::Language(), "en");
    EXPECT_THAT(announced, ElementsAre("en", "en"));

    // Writing to the store directly goes round the check in SetLanguage. A stored code that the
    // manifest does not offer is read as cn.
    engine::KeyValueStore::SetText("language", "fr");
    EXPECT_EQ(LanguageManager::Language(), "cn");
}

TEST_F(GameLanguage, FindsTextsOrReportsTheirKeys) {
    std::vector<std::string> reports;
    LocalizationManager::OnLog = [&](const std::string& report) { reports.push_back(report); };
    // These English texts show when a lookup moves on to its second language. An empty Chinese
    // text counts as found, a null one does not. Localize never turns to English here: it gives
    // back the key and reports it.
    for (const char* key : {"Empty", "Null", "English"}) texts.Add("en", key, "second");
    texts.Add("cn", "Empty", "");
    texts.Add("cn", "Null", std::nullopt);
    texts.Add("cn", "Gold", "{0} 金币");

    EXPECT_EQ(texts.GetTextAtLanguage("Empty", "cn", "en"), "");
    EXPECT_EQ(texts.GetTextAtLanguage("Null", "cn", "en"), "second");
    EXPECT_EQ(Extension::Localize(" Hello "), "你好");
    EXPECT_EQ(Extension::Localize("Gold", {"5"}), "5 金币");
    // With arguments, an empty key gives a fixed text; without them, a blank key gives an empty
    // one. Neither is reported as missing.
    EXPECT_EQ(Extension::Localize("", {"5"}), "没有本地化");
    EXPECT_EQ(Extension::Localize(" "), "");
    EXPECT_EQ(Extension::Localize("English"), "English");
    EXPECT_THAT(reports, ElementsAre("Localize key not found : [English]"));
}

TEST_F(GameLanguage, FindsTheEarliestKeyOfAText) {
    texts.Add("cn", "Zebra", "旧");
    texts.Add("cn", "Apple", "同");
    // Replacing its text leaves Zebra in its first place, so it wins over Apple, although Apple
    // had this text earlier and comes first in the alphabet. The replaced text no longer leads to
    // a key and is returned as it was given.
    texts.Add("cn", "Zebra", "同");
    EXPECT_EQ(texts.GetKeyByValueAtLanguage("同"), "Zebra");
    EXPECT_EQ(texts.GetKeyByValueAtLanguage("旧"), "旧");
    EXPECT_EQ(texts.GetKeyByValueAtLanguage("同", "fr"), "同");
}

TEST_F(GameLanguage, SetsTextsWhileTheyAreEnabledAndOnlyWhenItHasChanged) {
    const Ref<Node> node =
        Place(R"({"rect": {}, "components": [{"type": "TextLocalizer", "key": "Hello"}, {"type": "Text"}]})");
    const Ref<Text> text = node->Get<Text>();
    EXPECT_EQ(text->Content(), "你好");
    LanguageManager::SetLanguage("en");
    EXPECT_EQ(text->Content(), "Hello!");

    text->SetContent("edited");
    // The language is still the one the localizer last applied, so enabling it again keeps the
    // edited text. While disabled it also misses the switch to cn, and it catches up when it is
    // next enabled.
    Reopen(node);
    node->SetActive(false);
    LanguageManager::SetLanguage("cn");
    EXPECT_EQ(text->Content(), "edited");
    node->SetActive(true);
    EXPECT_EQ(text->Content(), "你好");

    const Ref<Text> bound = Node::Create("Bound")->Add<Text>();
    Extension::Localize(bound, "Unknown");
    // A second call binds the same text to another key, and that key is the one it follows when
    // the language changes. The call also leaves a TextFontLocalizer on the node.
    Extension::Localize(bound, " Hello ");
    EXPECT_EQ(bound->Content(), "你好");
    EXPECT_TRUE(bound->GetNode().Get<TextFontLocalizer>());
    LanguageManager::SetLanguage("en");
    EXPECT_EQ(bound->Content(), "Hello!");
    EXPECT_THAT(game.Logged().Errors(), testing::IsEmpty());
}

TEST_F(GameLanguage, SwapsFontsForTraditionalChineseForGood) {
    const Ref<Node> screen = Place(R"({"children": [
        {"name": "Title", "rect": {}, "components": [{"type": "Text"}]},
        {"name": "Logo", "rect": {}, "components": [{"type": "Text"}, {"type": "TextFontLocalizer", "forceOriginalFont": true}]}]})");
    const auto fancy =
        std::make_shared<Font>(engine::ReadFile(BuildFolder() / "lib/overture/DefaultFont.ttc"));
    const Ref<Text> title = screen->Find("Title")->Get<Text>(), logo = screen->Find("Logo")->Get<Text>();
    title->SetFont(fancy);
    logo->SetFont(fancy);
    Extension::TemplateToLocalFont(screen);
    EXPECT_EQ(title->GetFont(), fancy);

    // Only title changes its font for tw, as logo is exempt through forceOriginalFont. Going on to
    // en does not bring the fancy font back.
    LanguageManager::SetLanguage("tw");
    LanguageManager::SetLanguage("en");
    EXPECT_EQ(title->GetFont(), TextFontLocalizer::DefaultFont());
    EXPECT_EQ(logo->GetFont(), fancy);
}

TEST_F(GameLanguage, ShowsOnlyItsOwnObject) {
    const Ref<Node> screen = Place(R"({
        "components": [{"type": "ObjectLocalizer", "defaultObject": "Other",
                        "languageToObjectDic": {"cn": "Chinese", "en": "Other", "tw": "Chinese"}}],
        "children": [{"name": "Chinese"}, {"name": "Other"}]})");
    // The dictionary has no entry for jp, so the default object Other is shown. cn and tw name the
    // same object, which has to come back after jp has hidden it.
    for (const auto& [language, isChinese] :
         {std::pair("en", false), {"cn", true}, {"jp", false}, {"tw", true}}) {
        LanguageManager::SetLanguage(language);
        EXPECT_EQ(screen->Find("Chinese")->IsActive(), isChinese) << language;
        EXPECT_EQ(screen->Find("Other")->IsActive(), !isChinese) << language;
    }
}

TEST_F(GameLanguage, MovesANodeOnlyWhenItIsEnabled) {
    const Ref<Node> node = Place(R"({"position": [1, 2, 3], "components": [
        {"type": "PositionLocalizer", "origin": [7, 7, 7], "languageToObjectDic": {"en": [9, 8, 0]}}]})");
    LanguageManager::SetLanguage("en");
    EXPECT_EQ(node->LocalPosition(), Vec3(1, 2, 3));
    Reopen(node);
    EXPECT_EQ(node->LocalPosition(), Vec3(9, 8, 0));
    // There is no position for cn, so the node returns to (1, 2, 3), where the template placed it,
    // and not to the origin (7, 7, 7) written in the component.
    LanguageManager::SetLanguage("cn");
    Reopen(node);
    EXPECT_EQ(node->LocalPosition(), Vec3(1, 2, 3));
}

TEST_F(GameLanguage, TurnsVerticalTextsOnceAndBack) {
    const Ref<Node> node =
        Place(R"({"rect": {"size": [200, 40]}, "components": [{"type": "Text"}, {"type": "TextLocalizer"},
        {"type": "TransformedTextLocalizer", "rightRotateLangList": ["jp"], "leftRotateLangList": ["tw"]}]})");
    // jp comes twice because a second turn must not be added to the first: that would point the x
    // axis to (-1, 0) and swap the size back to 200 by 40. The step from jp to tw goes from one
    // turn straight to the opposite one.
    const std::pair<const char*, Vec2> directions[] = {
        {"jp", {0, 1}}, {"jp", {0, 1}}, {"tw", {0, -1}}, {"cn", {1, 0}}};
    for (const auto& [language, direction] : directions) {
        LanguageManager::SetLanguage(language);
        Extension::Localize(node->Get<Text>(), "Hello");
        // The first column of the matrix is where the node's x axis points in its parent. A
        // quarter turn leaves tiny remainders in floating point, hence the tolerance.
        const Vec4 xAxis = node->LocalToParent()[0];
        EXPECT_NEAR(xAxis.x, direction.x, 1e-5) << language;
        EXPECT_NEAR(xAxis.y, direction.y, 1e-5) << language;
        EXPECT_EQ(node->Layout()->Size(), direction.x == 0 ? Vec2(40, 200) : Vec2(200, 40)) << language;
    }
}

}  // namespace
}  // namespace overture::test
