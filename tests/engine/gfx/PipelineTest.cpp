/*
 * Draws small scenes headless and compares single pixels, draw counts and logged errors with what
 * the order of rendering demands. Stage supplies a camera, coloured plates at a chosen depth and
 * render features; Painting supplies quads, which need no camera. Scripted and Tinting put passes
 * at chosen events, so a test can see what runs before and after them. Overlapping shapes are
 * placed so that a wrong order, a missing depth test or a wrong blend gives another colour at the
 * pixel checked.
 */
#include "engine/gfx/Pipeline.h"
#include "engine/scene/AssetSource.h"
#include "engine/scene/Template.h"
#include "support/PeakMemory.h"
#include "support/Stage.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using namespace engine;
using ::testing::AllOf, ::testing::ElementsAre, ::testing::HasSubstr, ::testing::IsEmpty;

constexpr Rect kWholeTexture{0, 0, 1, 1};

Ref<Painting> AddPainting(Rect area, std::string_view color) {
    const Ref<Painting> painting = Node::Create("Painting")->Add<Painting>();
    // Area and tint are copied into the function, because it runs in later frames, when this call
    // is long over.
    painting->paint = [area, tint = Color::Parse(color)](QuadList& quads) {
        quads.Add({}, area, kWholeTexture, tint);
    };
    return painting;
}

/// A feature of one pass, which records whatever the test says.
class Scripted final : public RenderFeature, RenderPass {
public:
    // The event is a plain number so that tests can also place a pass between the pipeline's own
    // steps, such as at 499.
    Scripted(std::string name, int event, std::function<void(CommandBuffer&)> record)
        : RenderPass(static_cast<PassEvent>(event)), record_(std::move(record)) {
        SetName(std::move(name));
    }

    void Create() override {}
    // The feature is its own only pass and queues itself by reference, so it has to stay alive
    // while the frame is drawn.
    void AddRenderPasses(PassQueue& queue, CameraFrame&) override { queue.Enqueue(*this); }

private:
    // Records anew in each frame, under the feature's name, which is also the label its draws
    // report. If record_ throws, Execute is not reached, so none of the commands recorded so far
    // are played.
    void Execute(RenderContext& context, const CameraFrame&) override {
        CommandBuffer commands(Name());
        record_(commands);
        context.Execute(commands);
    }

    std::function<void(CommandBuffer&)> record_;
};

// Covers the whole target with one colour, whose alpha decides how much of the picture below
// remains: "#00000080" darkens it by half, and "#00000000" leaves it as it was. The function
// shares ownership of the material, which therefore lives as long as the feature.
std::shared_ptr<Scripted> Tinting(std::string name, int event, std::string_view color) {
    const auto material = Stage::MakeMaterial("Overture/Unlit", Color::Parse(color));
    return std::make_shared<Scripted>(std::move(name), event, [material](CommandBuffer& commands) {
        commands.DrawFullScreen(RenderTarget(), *material, 0);
    });
}

TEST(Quads, ShowWithoutACameraBatchedClippedAndBlended) {
    TestGame game(Headless(40, 60));
    // Blue is the lower pixel and green the upper one. Stretched over the heights 30 to 60 without
    // smoothing, they meet sharply at 45.
    Bitmap halves(1, 2, Rgb(0x0000FF));
    halves.At(0, 1) = Rgb(0x00FF00);
    const auto texture = std::make_shared<Texture>(halves);
    texture->SetFilter(TextureFilter::Nearest);
    Node::Create("Page")->Add<Painting>()->paint = [&](QuadList& quads) {
        quads.Add({}, {0, 0, 10, 10}, kWholeTexture, {1, 0, 0, 1});
        // Half-transparent white lies over red from x = 5 to 10, which gives FF8080, and over the
        // black screen from 10 to 15, which gives 808080.
        quads.Add({}, {5, 0, 10, 10}, kWholeTexture, {1, 1, 1, 0.5f});
        quads.Add({.texture = texture, .clip = Rect{20, 35, 10, 20}}, {0, 30, 40, 30}, kWholeTexture, {});
    };
    game.Step();

    const Bitmap picture = Screen::Capture();
    EXPECT_THAT(picture.At(2, 2), IsNear(0xFF0000));
    EXPECT_THAT(picture.At(7, 2), IsNear(0xFF8080));
    EXPECT_THAT(picture.At(12, 2), IsNear(0x808080));
    EXPECT_THAT(picture.At(20, 35), IsNear(0x0000FF));
    EXPECT_THAT(picture.At(29, 54), IsNear(0x00FF00));
    // The clip keeps x from 20 to 29 and y from 35 to 54. These points lie one pixel beyond its
    // left, right, lower and upper edge.
    for (const auto& [x, y] : {std::pair(19, 40), {30, 40}, {25, 34}, {25, 55}}) {
        EXPECT_THAT(picture.At(x, y), IsNear(0x000000)) << x << ", " << y;
    }

    const DeviceCounters before = DeviceWork();
    game.Step();
    // The two plain quads share one draw, and the textured, clipped one needs its own. As nothing
    // changed since the last frame, nothing may be uploaded or created either.
    EXPECT_EQ(DeviceWork().drawCalls - before.drawCalls, 2);
    EXPECT_EQ(DeviceWork().uploads, before.uploads);
    EXPECT_EQ(DeviceWork().objectsCreated, before.objectsCreated);

    Screen::Clear({0, 1, 1, 1});
    EXPECT_THAT(Screen::Capture().At(2, 2), IsNear(0x00FFFF));
}

TEST(Quads, OfACameraLieUnderItsEffectsAndTheOthersAbove) {
    Stage stage(40, 20);
    // This painting and the next have no camera. Their negative orders would put them below the
    // red one, but not having a camera counts first, so they lie above it and are not dimmed.
    AddPainting({20, 0, 20, 20}, "#00FF00")->SetOrder(-1);
    AddPainting({10, 0, 20, 20}, "#0000FF")->SetOrder(-2);
    const Ref<Painting> inCamera = AddPainting({0, 0, 40, 20}, "#FF0000");
    inCamera->SetCamera(stage.MainCamera());
    stage.AddPlate({0, 0, 40, 20}, 50, "#FFFFFF");
    stage.UseFeatures({Tinting("Dim", 500, "#00000080")});

    const Bitmap picture = stage.Picture();
    // The half-black tint at event 500 takes red from FF to 7F, so the camera's quads are drawn
    // before its effects.
    EXPECT_THAT(picture.At(5, 5), IsNear(0x7F0000));
    EXPECT_THAT(picture.At(15, 5), IsNear(0x0000FF));
    EXPECT_THAT(picture.At(25, 5), IsNear(0x00FF00));
    EXPECT_EQ(QuadLayer::BackToFront().front(), Ref<QuadLayer>(inCamera));

    // Quads that belong to a camera vanish along with it.
    stage.MainCamera().SetEnabled(false);
    EXPECT_THAT(stage.Picture().At(5, 5), IsNear(0x000000));
}

TEST(Camera, DrawsItsLayersByDepthQueueAndSortingLayer) {
    Stage stage(50, 20);
    // Glass writes no depth, so where two panes overlap, the one drawn later shows on top. The
    // pixel checks below thus reveal the order of drawing.
    const auto glass = [](std::string_view color, int queue = Material::kTransparentQueue) {
        auto material = std::make_shared<Material>(std::make_shared<Shader>(
            "uniform vec4 _Color;\n#pass blend=Alpha depthWrite=false\nvoid main() { outColor = _Color; }"));
        material->SetColor("_Color", Color::Parse(color));
        material->SetQueue(queue);
        return material;
    };
    // The number after the area is the plate's depth, and the larger one is nearer to the camera:
    // this plate at 5 hides the glass at 1.
    stage.AddPlate({0, 0, 10, 10}, 5, "#00FF00");
    stage.AddPlate({0, 0, 10, 10}, 1, glass("#FF0000"));
    // The nearer pane is added first, so drawing in the order of adding would end in plain blue.
    // From back to front, half of the red is blended over the blue.
    stage.AddPlate({10, 0, 10, 10}, 5, glass("#FF000080"));
    stage.AddPlate({10, 0, 10, 10}, 1, glass("#0000FF"));
    // The green pane is farther away, but its queue is one higher, so it is drawn after the red
    // one and covers it.
    stage.AddPlate({20, 0, 10, 10}, 1, glass("#00FF00", Material::kTransparentQueue + 1));
    stage.AddPlate({20, 0, 20, 10}, 5, glass("#FF0000"));
    // Here green has the lower queue and the greater distance, and still comes last because of its
    // sorting layer.
    stage.AddPlate({30, 0, 10, 10}, 1, glass("#00FF00", Material::kTransparentQueue - 1))->sortingLayer = 1;
    stage.AddPlate({40, 0, 10, 10}, 1, "#FF0000")->GetNode().SetLayer(1);
    stage.MainCamera().layers = LayerMask::Parse("Default, 7");
    stage.MainCamera().background = Color::Parse("#102030");

    const Bitmap picture = stage.Picture();
    EXPECT_THAT(picture.At(5, 5), IsNear(0x00FF00)) << "what is solid hides glass behind it";
    EXPECT_THAT(picture.At(15, 5), IsNear(0x80007F)) << "glass is drawn from back to front";
    EXPECT_THAT(picture.At(25, 5), IsNear(0x00FF00)) << "the queue counts before the distance";
    EXPECT_THAT(picture.At(35, 5), IsNear(0x00FF00)) << "the sorting layer counts before the queue";
    EXPECT_THAT(picture.At(45, 5), IsNear(0x102030)) << "the camera does not see this layer";
    EXPECT_THAT(picture.At(5, 15), IsNear(0x102030));
    // Eight plates were added and one lies in a layer that this camera does not see, which leaves
    // seven draws.
    EXPECT_EQ(stage.CountDraws(), 7) << "without features there is no full-screen copy";
    EXPECT_THAT([] { LayerMask::Parse("Units"); }, Fails<ArgumentError>("Units"));
}

TEST(Camera, DrawsOverAnEarlierOneOrIntoATexture) {
    Stage stage(20, 20);
    // Red at 9 is nearer than green at 0. Green can win on the screen only because another camera
    // draws it later; within one camera red hides it.
    stage.AddPlate({0, 0, 10, 10}, 9, "#FF0000");
    stage.AddPlate({5, 0, 10, 10}, 0, "#00FF00")->GetNode().SetLayer(1);
    stage.MainCamera().layers = LayerMask::Parse("Default");
    const Ref<Camera> upper = stage.AddCamera("Upper");
    upper->layers = LayerMask::Parse("UI");
    // Without a background the camera keeps what the earlier one has drawn instead of clearing it.
    upper->background.reset();
    const Ref<Camera> mirror = stage.AddCamera("Mirror");
    mirror->targetTexture = std::make_shared<RenderTexture>(TextureDescriptor{40, 40});

    // With a feature, each camera works in a texture of its own.
    for (const bool withFeature : {false, true}) {
        if (withFeature) stage.UseFeatures({Tinting("Nothing", 500, "#00000000")});
        const Bitmap picture = stage.Picture();
        EXPECT_THAT(picture.At(2, 5), IsNear(0xFF0000));
        EXPECT_THAT(picture.At(7, 5), IsNear(0x00FF00));
        const Bitmap mirrored = mirror->targetTexture->Read();
        // The mirror is twice as large, so this is the screen's point (7, 5). This camera sees
        // both layers at once, and the nearer red hides the green.
        EXPECT_THAT(mirrored.At(14, 10), IsNear(0xFF0000));
        EXPECT_THAT(mirrored.At(24, 10), IsNear(0x00FF00));
        EXPECT_THAT(mirrored.At(24, 30), IsNear(0x000000));
    }
    // The upper camera now goes first, and the main camera draws over its picture.
    upper->order = -1;
    EXPECT_THAT(stage.Picture().At(7, 5), IsNear(0xFF0000));
}

TEST(Camera, MakesTheScreensDepthForItsFirstDrawThatNeedsOne) {
    Stage stage(40, 40);
    AddPainting({30, 30, 10, 10}, "#0000FF");
    stage.AddPlate({0, 0, 10, 10}, 1, "#FFFFFF");
    // A first frame at the small size keeps one-time costs out of the measurement. It also gives
    // the screen a depth buffer, which the resize must not recreate at the large size unasked.
    stage.Picture();

    // The depth of a screen this size would be 16 MiB; its colour alone is touched by a frame of quads.
    constexpr int kSide = 2048;
    constexpr std::size_t kDepth = std::size_t{kSide} * kSide * 4;
    stage.App().Resize(kSide, kSide);
    stage.MainCamera().SetEnabled(false);
    // The limit is 24 MiB: room for one buffer of 16 MiB, but not for a second.
    EXPECT_LT(PeakMemoryGrowth([&] { stage.Step(); }), kDepth * 3 / 2);

    stage.App().Resize(40, 40);
    stage.Step();
    stage.MainCamera().SetEnabled(true);
    // Red is nearer and added first. Without a working depth buffer, the green plate drawn after
    // it could cover it at (15, 15).
    stage.AddPlate({0, 0, 20, 20}, 5, "#FF0000");
    stage.AddPlate({0, 0, 30, 30}, 0, "#00FF00");
    const Bitmap picture = stage.Picture();
    EXPECT_THAT(picture.At(15, 15), IsNear(0xFF0000)) << "what is nearer hides what is drawn after it";
    EXPECT_THAT(picture.At(25, 25), IsNear(0x00FF00));
}

TEST(Pipeline, RunsPassesByEventAndThenInTheOrderOfTheFeatures) {
    Stage stage(8, 8);
    stage.AddPlate({0, 0, 4, 4}, 0, "#FFFFFF");
    stage.AddPlate({0, 0, 4, 4}, 1, Stage::MakeMaterial("Overture/Unlit", {}, Material::kTransparentQueue));
    AddPainting({0, 0, 4, 4}, "#FFFFFF")->SetCamera(stage.MainCamera());
    const auto off = Tinting("Off", 300, "#FFFFFF");
    off->SetActive(false);
    // The features are listed out of order on purpose. The event decides first; "500 a" and "500
    // b" share theirs and keep the order of this list, while the inactive one must not appear at
    // all.
    stage.UseFeatures({Tinting("600", 600, "#FFFFFF"), Tinting("500 a", 500, "#FFFFFF"), off,
                       Tinting("499", 499, "#FFFFFF"), Tinting("500 b", 500, "#FFFFFF"),
                       Tinting("300", 300, "#FFFFFF"), Tinting("250", 250, "#FFFFFF")});

    std::vector<std::string> labels;
    CommandPlayer::Drawn().Connect([&](const DrawReport& draw) { labels.emplace_back(draw.label); });
    stage.Step();
    // The camera's own steps take their places among the features: solid plates between 250 and
    // 300, then transparent ones and quads between 499 and 500.
    EXPECT_THAT(labels, ElementsAre("250", "Opaques", "300", "499", "Transparents", "Quads", "500 a", "500 b",
                                    "600"));

    stage.MainCamera().renderer = 1;
    // This renderer has none of the features above, so the solid plate, the transparent plate and
    // the quads remain.
    EXPECT_EQ(stage.CountDraws(), 3);
}

TEST(Pipeline, ADrawKeepsTheValuesThatItsMaterialHadWhenItWasRecorded) {
    Stage stage(8, 8);
    Material material(std::make_shared<Shader>(R"(
        uniform float _Red, _Green;
        #pass blend=Add
        void main() {
        #ifdef BLUE
            outColor = vec4(0, 0, 1, 1);
        #else
            outColor = vec4(_Red, _Green, 0, 1);
        #endif
        })"));
    // The material sets its own _Red, which must win over this global one. It never sets _Green,
    // so that value comes from here.
    ShaderValues::Global().SetFloat("_Red", 1);
    ShaderValues::Global().SetFloat("_Green", 0.2f);
    stage.UseFeatures({std::make_shared<Scripted>("Thrice", 500, [&](CommandBuffer& commands) {
        // The same material is changed between the recordings. If the draws read it only when
        // played, all three would see the last state, with BLUE set, and the sum would be plain
        // blue.
        for (const float red : {0.2f, 0.4f, 0.0f}) {
            material.SetFloat("_Red", red);
            material.SetKeyword("BLUE", red == 0);
            commands.DrawFullScreen(RenderTarget(), material, 0);
        }
    })});
    // The blend adds the draws up: red 0.2 + 0.4 = 0.6 is 99, green 0.2 + 0.2 = 0.4 is 66, and the
    // third draw adds the full blue.
    EXPECT_THAT(stage.Picture().At(4, 4), IsNear(0x9966FF));
}

TEST(Pipeline, LeavesOutWhatIsFaultyAndSaysSoOnce) {
    Stage stage(20, 10);
    // The misspelt name is on the fourth line of the text, and the error expected below must give
    // that line.
    stage.WriteResource("Typo.shader",
                        "uniform vec4 _Color;\n#pass\nvoid main() {\n    outColor = _Colour;\n}");
    const auto typo = std::make_shared<Material>(BuiltInResources().Load<Shader>("Typo"));
    const auto white = Stage::MakeMaterial("Overture/Unlit");
    stage.AddPlate({0, 0, 10, 10}, 0, "#FF0000");
    stage.AddPlate({10, 0, 10, 10}, 0, typo)->GetNode().SetName("Misspelt");
    stage.AddPlate({10, 0, 10, 10}, 0, std::shared_ptr<Material>())->GetNode().SetName("Bare");
    // The first draw is valid, the second asks for a pass that the shader does not have. The whole
    // feature must be left out, or white would cover the picture.
    const auto halfDone = std::make_shared<Scripted>("HalfDone", 500, [&](CommandBuffer& commands) {
        commands.DrawFullScreen(RenderTarget(), *white, 0);
        commands.DrawFullScreen(RenderTarget(), *white, 3);
    });
    const auto lost = std::make_shared<Scripted>(
        "Lost", 500, [](CommandBuffer& commands) { commands.Blit(Temporary{"_Nowhere"}, RenderTarget()); });
    // The good feature stands between two faulty ones, so it shows that a failure stops neither
    // the passes before it nor those after it.
    stage.UseFeatures({halfDone, Tinting("Sound", 500, "#0000FF80"), lost});

    // Three frames meet the same faults, yet each may be logged only once.
    stage.Step(3);
    const Bitmap picture = Screen::Capture();
    // Half blue lies over the red plate here. At (15, 5) it lies over black, since neither plate
    // there could be drawn.
    EXPECT_THAT(picture.At(5, 5), IsNear(0x7F0080));
    EXPECT_THAT(picture.At(15, 5), IsNear(0x000080));
    EXPECT_THAT(stage.Logged().Errors(), ElementsAre(AllOf(HasSubstr("Bare"), HasSubstr("no material")),
                                                     AllOf(HasSubstr("Misspelt"), HasSubstr("\"Typo\""),
                                                           HasSubstr(":4("), HasSubstr("_Colour")),
                                                     AllOf(HasSubstr("HalfDone"), HasSubstr("no pass 3")),
                                                     AllOf(HasSubstr("Lost"), HasSubstr("_Nowhere"))));
}

TEST(GraphicsAssets, ATemplateBringsItsCameraMeshesAndMaterials) {
    TestGame game(Headless(60, 40));
    // The shader shows the normal as a colour, so a pixel tells which way the surface it belongs
    // to is facing.
    game.WriteResource("Facing.shader",
                       "#pass tags=Forward\nvoid main() { outColor = vec4(normalize(vNormal), 1); }");
    game.WriteResource("Facing.material", R"({"shader": "Facing"})");
    game.WriteResource("Gold.material", R"({"shader": "Overture/Unlit", "colors": {"_Color": "#E9BE6E"}})");
    game.WriteResource("Room.template", R"({"children": [
        {"position": [0, 0, 4], "components": [{"type": "Camera", "background": "#000040", "layers": "Default"}]},
        {"position": [-2, 1, 0], "components": [{"type": "MeshView", "mesh": "Overture/Cylinder", "material": "Gold"}]},
        {"rotation": [0, 45, 0], "components": [{"type": "MeshView", "mesh": "Overture/Cube", "material": "Facing"}]},
        {"position": [2, -1, 0], "components": [{"type": "MeshView", "mesh": "Overture/Sphere", "material": "Facing"}]}
    ]})");
    // Loading alone shows nothing; the copy of the template's root puts its camera and meshes into
    // the scene.
    BuiltInResources().Load<Template>("Room")->Root().Copy();
    game.Step();

    const Bitmap picture = Screen::Capture();
    EXPECT_THAT(picture.At(12, 29), IsNear(0xE9BE6E));
    // The cube is turned by 45 degrees, so two faces meet in the middle. Their normals have 0.707
    // towards the camera and 0.707 to one side, and 0.707 of 255 is B4. To the left of the edge x
    // is negative and is cut to 0; to the right it adds red.
    EXPECT_THAT(picture.At(27, 20), IsNear(0x0000B4));
    EXPECT_THAT(picture.At(33, 20), IsNear(0xB400B4));
    // Blue is the part of the normal that points at the camera. On the far side of the sphere it
    // would be negative and show as 0.
    EXPECT_GT(picture.At(47, 11).b, 200) << "the sphere shows its front";
    EXPECT_THAT(picture.At(47, 29), IsNear(0x000040));
    EXPECT_THAT(game.Logged().Errors(), IsEmpty());
}

TEST(GraphicsAssets, AFaultyShaderFileIsNamedWithItsLine) {
    TestGame game;
    const std::pair<const char*, const char*> cases[] = {
        {"void main() {}", "Bad.shader: a shader needs a #pass line"},
        {"\n#pass glow=true", "Bad.shader: line 2: a pass has no option \"glow\""},
        {"#pass\n#pass blend", "Bad.shader: line 2: \"blend\" has no value"},
        {"#pass depthTest=Nearer", "Nearer"},
    };
    for (const auto& [text, message] : cases) {
        // Every case writes the same file again, so each load has to read the new text and must
        // not remember the failure before it.
        game.WriteResource("Bad.shader", text);
        EXPECT_THAT([] { BuiltInResources().Load<Shader>("Bad"); }, Fails<FormatError>(message));
    }
}

}  // namespace
}  // namespace overture::test
