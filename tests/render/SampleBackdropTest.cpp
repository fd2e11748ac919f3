/*
 * Draws the sample's backdrop behind its frosted panel and compares that picture with one taken
 * without the panel and the render features. The backdrop outlives both pictures, so their
 * differences come from the features and the panel alone. Its removal must then leave no pipeline
 * settings.
 */
#include "engine/gfx/Pipeline.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "support/Stage.h"

namespace overture::test {
namespace {

using namespace engine;

TEST(SampleBackdrop, ShowsItsFeaturesAndTakesThemAwayAgain) {
    TestGame game(Headless());
    FolderAssetSource content(SourceFolder() / "sample/content/common");
    const Ref<Node> backdrop = content.Load<Template>("Backdrop")->Root().Copy();
    const Ref<Node> canvas = Node::Create("Canvas");
    canvas->Add<Canvas>();
    content.Load<Template>("FrostedPanel")->Root().Copy(canvas);
    game.Step(2);
    const Bitmap shown = Screen::Capture();

    // Must come before the backdrop goes, because the settings that hold these features go with
    // it.
    for (const auto& feature : Pipeline::Settings()->renderers[0]->features) feature->SetActive(false);
    canvas->DestroyNow();
    game.Step();
    const Bitmap plain = Screen::Capture();
    // Margins rather than exact colours: a plain red of 100 needs more than 115 here.
    EXPECT_GT(shown.At(165, 703).r, plain.At(165, 703).r + 15) << "beside the beacon";
    EXPECT_GT(shown.At(310, 585).b, plain.At(310, 585).b + 50) << "where the wall hides the unit";
    EXPECT_LT(shown.At(447, 405).r, plain.At(447, 405).r - 50) << "on a lantern behind the glass";

    backdrop->DestroyNow();
    EXPECT_EQ(Pipeline::Settings(), nullptr);
    EXPECT_THAT(game.Logged().Errors(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace overture::test
