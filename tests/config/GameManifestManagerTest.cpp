/*
 * Checks the order in which the manifest's layers answer: web, host, override file, built-in file.
 * A layer is loaded only when a lookup gets that far, and each loading logs a line, which the
 * tests count. Outside play mode, Get goes by the built-in file alone.
 */
#include "config/GameManifestManager.h"
#include "json/JsonException.h"
#include "json/JsonMapper.h"
#include "support/TestGame.h"
#include "support/Throws.h"

namespace overture {
namespace {

using test::Fails;

const std::string kHostManifest = "NativeLuncherManifestManager.GetRawString";

std::string Get(std::string_view key, std::string_view fallback = "") {
    return GameManifestManager::Stuff()->Get(key, fallback);
}

TEST(GameManifest, TheFirstLayerThatHasAKeyAnswersAndLaterOnesStayUnloaded) {
    test::TestGame game;
    game.Host().answers[kHostManifest] = R"({"a": "native", "b": "", "env": {"x": 1}})";
    game.WriteResource("game-manifest-override.json", R"({"a": 0, "b": 0, "c": true})");
    game.WriteResource("game-manifest.json", R"({"a": 0, "b": 0, "c": 0, "d": 4, "env": {"y": 2}})");
    const Ref manifest = GameManifestManager::Stuff();

    EXPECT_EQ(Get("a"), "native");
    // An empty text counts as an answer, so neither the fallback nor a later layer is used.
    EXPECT_EQ(Get("b", "fallback"), "");
    // Objects are not merged: y stands only in the built-in file's env, which the host's hides.
    EXPECT_FALSE(manifest->GetObject("env")->HasKey("y"));
    // The lookups so far all ended at the host's layer, so a single loading has been logged.
    EXPECT_EQ(game.Logged().Count("[GameManifestManager]"), 1);

    // The override file's boolean comes out as text with a capital letter, ahead of the 0 in the
    // built-in file.
    EXPECT_EQ(Get("c"), "True");
    EXPECT_EQ(Get("d"), "4");
    EXPECT_EQ(Get("absent", "fallback"), "fallback");
    EXPECT_EQ(manifest->GetObject("absent"), nullptr);
    EXPECT_EQ(game.Logged().Count("[GameManifestManager]"), 3);

    // Set last but asked first, the web layer wins for a, while d still falls through to the
    // built-in file.
    manifest->webManifest = JsonMapper::Instance().ToObject(R"({"a": "web"})");
    EXPECT_EQ(Get("a"), "web");
    EXPECT_EQ(Get("d"), "4");
}

TEST(GameManifest, EmptyLayersAndAPlatformWithoutAHostAreNoFailure) {
    test::TestGame game({.system = {.platform = engine::Platform::Windows}});
    game.WriteResource("game-manifest-override.json", "");
    game.WriteResource("game-manifest.json", "");

    EXPECT_EQ(Get("a"), "");
    EXPECT_THAT(game.Logged().All(), ::testing::Contains("[GameManifestManager] nativeManifest: "));
}

TEST(GameManifest, AFaultyResourceIsTriedAgainButTheHostIsNot) {
    test::TestGame game;
    game.Host().answers[kHostManifest] = "{broken";
    EXPECT_THAT([] { Get("a"); }, Fails<JsonException>());
    // The host's broken answer is not parsed again, so the lookup now gets as far as the built-in
    // file. The absent override file is no error.
    EXPECT_THAT([] { Get("a"); },
                Fails("[GameManifestManager] the built-in game-manifest.json was not found"));

    game.WriteResource("game-manifest.json", R"({"a": )");
    EXPECT_THAT([] { Get("a"); }, Fails<JsonException>());
    game.WriteResource("game-manifest.json", R"({"a": "mended"})");
    EXPECT_EQ(Get("a"), "mended");

    // A web manifest that is a list stops the lookup with an error, even though a later layer has
    // the key.
    GameManifestManager::Stuff()->webManifest = JsonMapper::Instance().ToObject("[1]");
    EXPECT_THAT([] { Get("a"); }, Fails("Instance of JsonData is not a dictionary"));
}

TEST(GameManifest, AToolSeesTheBuiltInFileAsItIsNow) {
    test::TestGame game({.system = {.isPlaying = false}});
    const Ref manifest = Node::Create("Tool")->Add<GameManifestManager>();
    manifest->webManifest = JsonMapper::Instance().ToObject(R"({"a": "web", "o": {"web": 1}})");
    // The web layer holds a, but Get passes it over here and fails for want of the file.
    EXPECT_THAT([&] { manifest->Get("a"); }, Fails("game-manifest"));

    for (const std::string value : {"first", "second"}) {
        // The second round shows that the file is read anew, not kept from the first.
        game.WriteResource("game-manifest.json", R"({"o": {"file": 1}, "a": ")" + value + "\"}");
        EXPECT_EQ(manifest->Get("a"), value);
    }
    EXPECT_TRUE(manifest->GetObject("o")->HasKey("web"));
    // GetObject on the component still takes the web layer first, unlike this static call, which
    // goes to the file.
    EXPECT_TRUE(GameManifestManager::GetObjectInEditor("o")->HasKey("file"));
}

}  // namespace
}  // namespace overture
