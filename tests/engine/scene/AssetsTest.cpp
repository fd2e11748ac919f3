/*
 * Tests how templates, scenes and text resources are read from files and turned into live nodes.
 * The fixture registers a module with the Stall component, and the tests write JSON files into the
 * game's resource folder and load them through BuiltInResources. Stalls append to one shared
 * string as they are created, which shows when and in what order components wake. Other tests
 * check the wording of errors, the handling of damaged files, the replacing of scenes and the
 * lifetime of shared resources.
 */
#include <fstream>
#include <map>

#include <gmock/gmock.h>

#include "engine/reflect/Module.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/system/System.h"
#include "support/TestGame.h"
#include "support/Throws.h"

namespace overture::engine {
namespace {

using test::Fails;

// Its fields cover the kinds of value that a file can fill: a number with a narrow range, a
// colour, references to nodes and components, a list, a map of optional references, and another
// resource.
struct Stall : Component {
    // Shared by all stalls and by the startup hook. The tests compare the whole string, so they
    // count on it being empty when they begin.
    static inline std::string woken;

    std::uint8_t price = 0;
    Color tint;
    Ref<Node> sign;
    std::vector<Ref<Stall>> neighbours;
    std::map<std::string, std::optional<Ref<LayoutRect>>> shelves;
    std::shared_ptr<Template> ware;

    // Writes the price as well as the name, which shows that the fields from the file are already
    // filled in when this runs.
    void OnCreate() override { woken += fmt::format("{}:{} ", GetNode().Name(), price); }
    // Found through its entry in Describe. What it throws becomes part of the load error, as in
    // "A/B > Stall: unlucky".
    void Validate() const {
        if (price == 13) throw ArgumentError("unlucky");
    }

    static void Describe(TypeBuilder<Stall>& type) {
        type.Field("price", &Stall::price).Field("tint", &Stall::tint).Field("sign", &Stall::sign).Private();
        type.Field("neighbours", &Stall::neighbours)
            .Field("shelves", &Stall::shelves)
            .Field("ware", &Stall::ware);
        type.Method("Validate", &Stall::Validate);
    }
};

class Assets : public testing::Test {
protected:
    Assets() {
        Modules::Add("Market", [](Module& module) {
            module.Add<Stall, Color>().AddStartupHook([] { Stall::woken += "hook "; });
        });
    }

    // The doubled braces are how fmt writes single ones. The node's stall refers to that same node
    // by name, so loading also has to resolve a reference within a scene.
    void WriteScene(const std::string& name) {
        game_.WriteResource(
            name + ".scene",
            fmt::format(
                R"({{"nodes": [{{"name": "{0}", "components": [{{"type": "Stall", "sign": "{0}"}}]}}]}})",
                name));
    }

    test::TestGame game_;
};

TEST_F(Assets, CopiesOfATemplatePointAtTheirOwnParts) {
    game_.WriteResource("Apple.template", "{}");
    // In references "." is the component's own node, "Row/Next:Stall" is a component on a node
    // further down, and a bare path such as "Row" gives the LayoutRect of that node where the
    // field asks for one.
    game_.WriteResource("Market.template", R"({
        "name": "Market", "layer": "UI", "scale": [2, 3],  // Comments are fine.
        "components": [{"type": "Stall", "price": 3, "tint": "#FF000000", "sign": ".", "ware": "Apple",
                        "neighbours": ["Row/Next:Stall", null], "shelves": {"top": "Row"}}],
        "children": [{"name": "Row", "rect": {"size": [4, 5]},
                      "children": [{"name": "Next", "components": [{"type": "Stall", "price": 9}]}]}]})");
    const auto market = BuiltInResources().Load<Template>("Market");
    EXPECT_EQ(Stall::woken, "");

    const Ref first = market->Root().Copy();
    // Waking belongs to the copy, not to loading: each stall appears once, the parent before its
    // descendant.
    EXPECT_EQ(Stall::woken, "Market:3 Next:9 ");
    const Ref outsider = Node::Create("outsider")->Add<Stall>();
    // This stall lies outside the tree being copied. The second copy must keep pointing at it,
    // while references into the tree move to the copy's own nodes.
    first->Get<Stall>()->neighbours[1] = outsider;

    const Ref second = first->Copy();
    const Ref stall = second->Get<Stall>();
    // The file gives two numbers for the scale, and the third keeps its default of 1.
    EXPECT_EQ(second->LocalScale(), Vec3(2, 3, 1));
    EXPECT_EQ(second->Layer(), 1);
    EXPECT_EQ(stall->tint, (Color{1, 0, 0, 0}));
    EXPECT_EQ(stall->sign, second);
    EXPECT_THAT(stall->neighbours, testing::ElementsAre(second->Find("Row/Next")->Get<Stall>(), outsider));
    EXPECT_EQ(stall->shelves["top"]->Get(), second->Find("Row")->Layout());
    EXPECT_EQ(second->Find("Row")->Layout()->Size(), Vec2(4, 5));
    // The extension may be left out. Both spellings lead to the same shared object, not merely to
    // an equal one.
    EXPECT_EQ(stall->ware, BuiltInResources().Load<Template>("Apple.template"));
}

TEST_F(Assets, AFaultyFileNamesItselfAndThePlace) {
    const auto stall = [](std::string_view fields) {
        return fmt::format(
            R"({{"name": "A", "children": [{{"name": "B", "components": [{{"type": "Stall", {}}}]}}]}})",
            fields);
    };
    // Each message leads from the node path through the component and field to the place. In the
    // cases built by the helper, B is a child of A, so a bad price reads "A/B > Stall > price".
    // The price is a std::uint8_t, so 256 is just out of range, and 13 fits but is turned down by
    // Validate.
    const std::pair<std::string, std::string> cases[] = {
        {"{\n\"name\": }", "parse error at line 2"},
        {"[]", "expected a node, found an array"},
        {std::string(100000, '['), "it is nested too deeply"},
        {R"({"name": "A", "colour": 1})", "A > colour: a node has no such key"},
        {R"({"name": "A", "layer": "Sky"})", "A > layer: there is no layer \"Sky\""},
        {R"({"name": "A", "rect": {"size": [1, 2, 3]}})", "A > rect > size: a Vec2 has only 2 fields"},
        {R"({"name": "A", "components": [{"type": "Nope"}]})",
         "A > components: no loaded module lists a type \"Nope\""},
        {R"({"name": "A", "components": [{"type": "Color"}]})", "A > components: Color is not a component"},
        {stall(R"("prise": 1)"), "A/B > Stall: Stall has no field \"prise\""},
        {stall(R"("price": "1")"), "A/B > Stall > price: expected a number, found \"1\""},
        {stall(R"("price": 256)"), "A/B > Stall > price: the number 256 is out of range"},
        {stall(R"("price": 13)"), "A/B > Stall: unlucky"},
        {stall(R"("tint": "red")"), "A/B > Stall > tint: \"red\" is not a colour"},
        {stall(R"("sign": "C")"), "A/B > Stall > sign: there is no node \"C\""},
        {stall(R"("neighbours": ["B", "."])"), "A/B > Stall > neighbours > [1]: \".\" has no Stall"},
        {stall(R"("ware": "Pear")"), "A/B > Stall > ware: there is no Template at \"Pear\""},
        {stall(R"("ware": "Bad")"), "A/B > Stall > ware: Bad.template refers to itself"},
    };
    for (const auto& [file, message] : cases) {
        // The same file is rewritten for each case, so a failed load must not be remembered, or
        // the next case would see the old error.
        game_.WriteResource("Bad.template", file);
        EXPECT_THAT([] { BuiltInResources().Load<Template>("Bad"); },
                    Fails<FormatError>("Bad.template: " + message));
    }
}

TEST_F(Assets, ADamagedFileFailsToLoadAndDoesNothingWorse) {
    game_.WriteResource("Apple.template", "{}");
    const std::string sound = R"({"name": "A", "layer": 1, "scale": [2, 3], "rect": {"size": [4, 5]},
        "components": [{"type": "Stall", "price": 3, "tint": "#FF000000", "sign": "B", "ware": "Apple",
                        "neighbours": ["B:Stall", null], "shelves": {"top": "."}}],
        "children": [{"name": "B", "active": false, "components": [{"type": "Stall", "price": 9}]}]})";
    const Path file = System::GameFolder() / "resources/Bad.template";

    int loaded = 0;
    // Puts each replacement at each position of a sound file in turn. Only FormatError is caught,
    // so any other exception ends the test as a failure.
    for (std::size_t at = 0; at < sound.size(); ++at) {
        for (const char* replacement : {"", "\"", "0", "[", "}", "x"}) {
            std::string damaged = sound;
            damaged.replace(at, 1, replacement);
            // The stream is a temporary and closes at the end of the statement, so the file is
            // complete before it is loaded.
            std::ofstream(file, std::ios::trunc) << damaged;
            try {
                BuiltInResources().Load<Template>("Bad")->Root().Copy()->DestroyNow();
                ++loaded;
            } catch (const FormatError& error) {
                EXPECT_THAT(error.Message(), testing::StartsWith("Bad.template: ")) << damaged;
            }
            // Lets go of a template that did load. Otherwise the next round could be handed that
            // one instead of reading the file anew.
            BuiltInResources().ReleaseUnused();
        }
    }
    // Some damage is harmless, such as another digit in a number. Without this check the loop
    // would also pass if nothing ever loaded.
    EXPECT_GT(loaded, 0);
}

TEST_F(Assets, ScenesReplaceOrJoinOneAnotherAndKeptNodesOutliveThem) {
    for (const char* name : {"Boot", "Extra", "Level"}) WriteScene(name);
    // The first node is sound and has a stall, but the 5 after it is no node. The whole load must
    // fail without waking that stall, which the last expectation on the string confirms.
    game_.WriteResource("Broken.scene", R"({"nodes": [{"components": [{"type": "Stall"}]}, 5]})");
    game_.App().Start();
    EXPECT_EQ(Stall::woken, "Boot:0 hook ");

    const Ref kept = Node::Create("child", Node::Create("kept"));
    // Called on the child, yet the path is still "kept/child" at the end, so its parent is kept
    // along with it.
    kept->KeepAcrossScenes();
    const Ref extra = Scene::Load(BuiltInResources(), "Extra.scene", SceneMode::Additive);
    EXPECT_EQ(Scene::FindNode("Extra")->GetScene(), extra);
    EXPECT_THAT([] { Scene::Load(BuiltInResources(), "Broken", SceneMode::Replace); },
                Fails<FormatError>("Broken.scene"));
    EXPECT_TRUE(Scene::FindNode("Boot"));

    const Ref level = Scene::Load(BuiltInResources(), "Level", SceneMode::Replace);
    // Replacing removes the scene that was added as well as the main one.
    EXPECT_FALSE(extra || Scene::FindNode("Boot"));
    EXPECT_EQ(Scene::Main(), level);
    EXPECT_EQ(kept->FullPath(), "kept/child");
    EXPECT_EQ(Stall::woken, "Boot:0 hook Extra:0 Level:0 ");
}

TEST_F(Assets, ResourcesAreSharedWhileInUseAndStayInsideTheirFolder) {
    game_.WriteResource("kept.txt", "kept");
    game_.WriteResource("Texts/dropped.csv", "dropped");
    game_.WriteStreaming("outside.txt", "outside");
    const auto kept = BuiltInResources().Load<TextAsset>("kept");
    // Only a weak pointer is held here. The lock below still succeeds because the loader keeps the
    // asset until ReleaseUnused is called.
    const std::weak_ptr dropped = BuiltInResources().Load<TextAsset>("Texts/dropped");
    EXPECT_EQ(dropped.lock()->Name(), "dropped");

    BuiltInResources().ReleaseUnused();
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(BuiltInResources().Load<TextAsset>("kept"), kept);
    EXPECT_EQ(BuiltInResources().Load<TextAsset>("../streaming/outside"), nullptr);
    // The file exists but is a text, and asking for it as another type gives null rather than an
    // error.
    EXPECT_EQ(BuiltInResources().Load<Template>("kept"), nullptr);
}

}  // namespace
}  // namespace overture::engine
