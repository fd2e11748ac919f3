/*
 * Checks that the scene manager hands out one scene per address for as long as that scene is
 * alive, whether requests come later, during the load or from inside the scene itself. Load and
 * Unload go through the shared manager, while some scenes are opened directly with Scene::Load to
 * show what it does not own. Packages come from InitWithBuiltIn, which has to run before an
 * address can be found.
 */
#include "ContentGame.h"
#include "content/SceneAssetManager.h"
#include "engine/reflect/Module.h"

namespace overture::test {
namespace {

using namespace engine;
using SceneAssets = ContentGame;

const std::string kTown = R"({"nodes": [{"name": "Well"}]})";

Task<Ref<Scene>> Load(const std::string& address) {
    return SceneAssetManager::Stuff()->LoadSceneAsync(address);
}

Task<> Unload(const Ref<Scene>& scene) {
    return SceneAssetManager::Stuff()->UnloadSceneAsync(scene);
}

// Requests its own scene while that scene is being created, the tightest case of a request during
// a load.
struct Echo : Component {
    static void Describe(TypeBuilder<Echo>& type) { type.Name("Echo").Base<Component>(); }
    // The task is only stored here; the test reads its result once the scene has loaded.
    void OnCreate() override { request = Load("echo.scene"); }

    Task<Ref<Scene>> request;
};

TEST_F(SceneAssets, AnAddressIsLoadedOnceUntilItsSceneIsUnloaded) {
    game.WriteResource("Town.scene", R"({"nodes": []})");
    // Has the name of the packaged scene but was not opened through the manager, so unloading it
    // there must leave it alone, both before and after Town is loaded.
    const Ref<Scene> namesake = Scene::Load(BuiltInResources(), "Town", SceneMode::Replace);
    EXPECT_THROW(game.Await(Load("Town.scene")), KeyNotFoundError);
    game.Await(Unload(namesake));
    InitWithBuiltIn({{"Maps/Town.scene", kTown}});

    // The file name alone finds Maps/Town.scene, and the next line shows that case does not
    // matter.
    const Ref<Scene> town = Load("Town.scene").Result();
    EXPECT_EQ(Load("TOWN.SCENE").Result(), town);
    game.Await(Unload(namesake));
    EXPECT_TRUE(namesake && town);

    game.Await(Unload(town));
    EXPECT_FALSE(town || Scene::FindNode("Well"));
    // A second unload of the same scene is harmless.
    game.Await(Unload(town));
    EXPECT_TRUE(Load("town.scene").Result());
    // Replace closes the manager's scene without telling it. The next request must notice the dead
    // reference and load afresh.
    Scene::Load(BuiltInResources(), "Town", SceneMode::Replace);
    EXPECT_TRUE(Load("town.scene").Result()) << "it was closed behind the manager's back";
}

TEST_F(SceneAssets, RequestsDuringALoadShareItsScene) {
    // The type has to be registered before echo.scene is read, since the file refers to it by
    // name.
    Modules::Add("Test", [](Module& module) { module.Add<Echo>(); });
    // Five MiB of trailing spaces are valid JSON and keep the load from finishing at once, so the
    // second request meets it halfway.
    InitWithBuiltIn({{"large.scene", kTown + std::string(5 << 20, ' ')},
                     {"echo.scene", R"({"nodes": [{"components": [{"type": "Echo"}]}]})"}});

    const auto first = Load("large.scene");
    EXPECT_FALSE(first.IsDone());
    const Ref<Scene> large = game.Await(Load("large.scene"));
    EXPECT_TRUE(large && large == game.Await(first));

    const Ref<Scene> echo = game.Await(Load("echo.scene"));
    EXPECT_EQ(Scene::FindComponent<Echo>()->request.Result(), echo);
}

// Walks one address through no package, no such file, broken content and success. A failed request
// must not be remembered, or the later tries would repeat the old error. Failures reach the caller
// as exceptions and leave the error log empty.
TEST_F(SceneAssets, AFailedLoadFailsItsCallerAndCanBeTriedAgain) {
    EXPECT_THAT([&] { game.Await(Load("town.scene")); }, Fails<KeyNotFoundError>("MainPackage"));
    InitWithBuiltIn({{"other.scene", kTown}});
    EXPECT_THAT([&] { game.Await(Load("town.scene")); }, Fails<FileNotFoundError>("no scene town.scene"));
    InitWithBuiltIn({{"town.scene", "{"}});
    EXPECT_THAT([&] { game.Await(Load("town.scene")); }, Fails<FormatError>("town.scene"));
    InitWithBuiltIn({{"town.scene", kTown}});
    EXPECT_TRUE(game.Await(Load("town.scene")));
    EXPECT_THAT(game.Logged().Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace overture::test
