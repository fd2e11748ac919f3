#include <gmock/gmock.h>

#include "core/ResourcesObject.h"
#include "core/SceneObject.h"
#include "core/StuffObject.h"
#include "engine/reflect/Module.h"
#include "support/TestGame.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using engine::Scene;

struct Shop : StuffObject<Shop> {
    static void Describe(TypeBuilder<Shop>& type) { type.Name("Game.Shop").Base<StuffObject>(); }
    void OnCreate() override { seenWhileWaking = Stuff(); }
    Ref<Shop> seenWhileWaking;
};

struct Sounding {
    static void Describe(TypeBuilder<Sounding>& type) { type.Attribute(StuffGroupAttribute{"Audio"}); }
};
struct Music : StuffObject<Music>, Sounding {
    static void Describe(TypeBuilder<Music>& type) { type.Base<StuffObject>().Base<Sounding>(); }
};
struct Voices : StuffObject<Voices> {
    static void Describe(TypeBuilder<Voices>& type) {
        type.Base<StuffObject>().Attribute(StuffGroupAttribute{"Audio"});
    }
};

struct Stage : SceneObject<Stage> {};

struct Hud : ResourcesObject<Hud> {
    static void Describe(TypeBuilder<Hud>& type) {
        type.Name("Hud").Base<ResourcesObject>().Field("lives", &Hud::lives);
    }
    void OnCreate() override { seenWhileWaking = Stuff(); }
    int lives = 0;
    Ref<Hud> seenWhileWaking;
};

void ReplaceScenes(const TestGame& game) {
    game.WriteResource("Empty.scene", R"({"nodes": []})");
    Scene::Load(engine::BuiltInResources(), "Empty", engine::SceneMode::Replace);
}

TEST(StuffObject, IsMadeOnceAndOutlivesScenes) {
    TestGame game;
    EXPECT_FALSE(Shop::Actived());
    const Ref<Shop> shop = Shop::Stuff();
    ReplaceScenes(game);

    EXPECT_TRUE(Shop::Actived());
    EXPECT_EQ(Shop::Stuff(), shop);
    EXPECT_EQ(shop->seenWhileWaking, shop);
    EXPECT_EQ(shop->GetNode().FullPath(), "StuffRoot/Default/Shop");
    EXPECT_EQ(shop->GetNode().Parent()->ChildCount(), 1);
}

TEST(StuffObject, TakesAnActiveNodeOfItsNameAsItIs) {
    TestGame game;
    const Ref<Node> node = Node::Create("Shop");
    EXPECT_FALSE(Shop::Stuff());

    const Ref<Shop> placed = node->Add<Shop>();
    EXPECT_EQ(Shop::Stuff(), placed);
    EXPECT_EQ(node->FullPath(), "Shop");

    ReplaceScenes(game);
    Node::Create("Shop")->SetActive(false);
    EXPECT_EQ(Shop::Stuff()->GetNode().FullPath(), "StuffRoot/Default/Shop");
}

TEST(StuffObject, IsForgottenAtOnceAndMadeAnewAfterItsDestruction) {
    TestGame game;
    const Ref<Shop> first = Shop::Stuff();
    Shop::DestroyStuff();
    EXPECT_FALSE(Shop::Actived());
    Shop::DestroyStuff();

    game.Step();
    EXPECT_FALSE(first);
    EXPECT_TRUE(Shop::Stuff());
}

TEST(StuffObject, SharesItsGroupAndRemakesOneThatWasDestroyed) {
    TestGame game;
    const Ref<Node> group = Music::Stuff()->GetNode().Parent();
    EXPECT_EQ(Voices::Stuff()->GetNode().Parent(), group);

    group->DestroyNow();
    EXPECT_EQ(Music::Stuff()->GetNode().FullPath(), "StuffRoot/Audio/Music");
    StuffRootHolder::StuffRoot()->DestroyNow();
    EXPECT_EQ(Voices::Stuff()->GetNode().FullPath(), "StuffRoot/Audio/Voices");
}

TEST(StuffObject, IsRefusedWhenNoGameIsPlaying) {
    TestGame game({.system = {.isPlaying = false}});
    EXPECT_THAT([] { Shop::Stuff(); }, Fails("read Stuff in Editor mode"));
    EXPECT_FALSE(Scene::FindNode("Shop"));
}

TEST(Singletons, AreReachedThroughTheirDescriptions) {
    TestGame game;
    const Ref<Stage> stage = Node::Create("Somewhere")->Add<Stage>();
    EXPECT_EQ(TypeOf<Stage>().FindProperty("Stuff")->Get().To<Ref<Stage>>(), stage);

    const Ref<Shop> shop = TypeOf<Shop>().FindProperty("Stuff")->Get().To<Ref<Shop>>();
    EXPECT_TRUE(Shop::Actived());
    EXPECT_EQ(shop, Shop::Stuff());
}

TEST(SceneObject, IsFoundByTypeButItsNullableFormOnlyByName) {
    TestGame game;
    Stage::DestoryStuff();
    EXPECT_THAT([] { Stage::Stuff(); }, Fails("SceneObject: Stage not found in current scene"));

    const Ref<Stage> hidden = Node::Create("Stage")->Add<Stage>();
    hidden->GetNode().SetActive(false);
    EXPECT_FALSE(Stage::NullableStuff());
    EXPECT_EQ(Stage::Stuff(), hidden);

    Stage::DestoryStuff();
    game.Step();
    EXPECT_FALSE(hidden);
    const Ref<Stage> next = Node::Create("Stage")->Add<Stage>();
    EXPECT_EQ(Stage::NullableStuff(), next);
}

TEST(ResourcesObject, IsCopiedFromItsTemplateUnlessASceneHasIt) {
    TestGame game;
    Modules::Add("Game", [](Module& module) { module.Add<Hud>(); });
    EXPECT_THAT([] { Hud::Stuff(); },
                Fails("[ResourcesObject] template Hud is not among the built-in resources"));

    game.WriteResource("Hud.template", R"({"name": "Draft", "components": [{"type": "Hud", "lives": 3}]})");
    const Ref<Hud> placed = Node::Create("Hud")->Add<Hud>();
    EXPECT_EQ(Hud::Stuff(), placed);

    ReplaceScenes(game);
    const auto original = engine::BuiltInResources().Load<engine::Template>("Hud");
    const Ref<Hud> copy = Hud::Stuff();
    ReplaceScenes(game);
    EXPECT_EQ(copy->lives, 3);
    EXPECT_EQ(copy->seenWhileWaking, copy);
    EXPECT_EQ(copy->GetNode().FullPath(), "Hud");
    EXPECT_EQ(original->Root().Name(), "Draft");
}

}  // namespace
}  // namespace overture::test
