/*
 * Draws units that stand behind other things as a flat silhouette and checks where it shows, how
 * its depth state works and which passes run. The feature draws the chosen meshes an extra time,
 * before they are drawn themselves, and its passes and depth state take effect when Create() runs.
 */
#include "render/UnitHiddenRenderFeature.h"
#include "support/Stage.h"

namespace overture::test {
namespace {

using namespace engine;
using ::testing::ElementsAre, ::testing::IsEmpty;

/// A grey wall over the left half. Behind it, and reaching out to the right, three green bars: from the top
/// a unit, an opaque mesh on the units' layer, and a transparent one on another layer.
class HiddenUnit : public ::testing::Test {
protected:
    static constexpr int kUnits = 8;
    static constexpr std::uint32_t kWall = 0x808080, kBody = 0x00FF00, kSilhouette = 0xFF0000;

    HiddenUnit() {
        // Order 10 puts the wall in front of the bars at 0. It covers x up to 20 and the bars run
        // from 10 to 30, so 15 is hidden, 25 is open and 5 is wall alone.
        stage.AddPlate({0, 0, 20, 30}, 10, "#808080");
        AddBar(20, kUnits, Material::kTransparentQueue);
        AddBar(10, kUnits, Material::kOpaqueQueue);
        AddBar(0, 0, Material::kTransparentQueue);
        feature->SetName("Hidden");
        // The text is a layer's number, not a bit mask, so it matches kUnits.
        feature->filterSettings.layerMask = LayerMask::Parse("8");
        feature->material = Stage::MakeMaterial("Overture/Silhouette", {1, 0, 0, 1});
        feature->passes = {0};
        stage.UseFeatures({feature});
    }

    void AddBar(float y, int layer, int queue) {
        const auto material = Stage::MakeMaterial("Overture/Unlit", {0, 1, 0, 1}, queue);
        stage.AddPlate({10, y, 20, 10}, 0, material)->GetNode().SetLayer(layer);
    }

    Stage stage{40, 30};
    std::shared_ptr<UnitHiddenRenderFeature> feature = std::make_shared<UnitHiddenRenderFeature>();
};

TEST_F(HiddenUnit, ShowsAsASilhouetteOnlyWhereItIsHidden) {
    const Bitmap picture = stage.Picture();
    EXPECT_THAT(picture.At(15, 25), IsNear(kSilhouette));
    EXPECT_THAT(picture.At(25, 25), IsNear(kBody));
    EXPECT_THAT(picture.At(5, 25), IsNear(kWall));
    EXPECT_THAT(picture.At(15, 15), IsNear(kWall)) << "opaque meshes are never drawn again";
    EXPECT_THAT(picture.At(15, 5), IsNear(kWall)) << "nor are those of other layers";
    // The wall, three bars and one silhouette.
    EXPECT_EQ(stage.CountDraws(), 5) << "it needs no copy of the picture";
}

TEST_F(HiddenUnit, TheDepthStateIsTheMaterialsUnlessItIsOverridden) {
    feature->overrideDepthState = true;
    feature->depthCompareFunction = CompareFunction::Less;
    EXPECT_THAT(stage.Picture().At(15, 25), IsNear(kSilhouette)) << "not before it is created again";
    feature->Create();
    // The unit lies behind the wall, so Less fails there and no silhouette is drawn.
    EXPECT_THAT(stage.Picture().At(15, 25), IsNear(kWall));

    // With its depth written, the wall no longer hides the unit when that is drawn itself.
    feature->depthCompareFunction = CompareFunction::Always;
    for (const bool write : {true, false}) {
        feature->enableWrite = write;
        feature->Create();
        EXPECT_THAT(stage.Picture().At(15, 25), IsNear(write ? kBody : kSilhouette));
    }
}

TEST_F(HiddenUnit, DrawsOnceForEachListedPass) {
    feature->passes = {1, 0};
    feature->Create();
    EXPECT_THAT(stage.Draws("Hidden"), ElementsAre("1 screen 40x30", "0 screen 40x30"));

    feature->passes.reset();
    feature->Create();
    EXPECT_THAT(stage.Draws("Hidden"), IsEmpty());
    // The passes {1, 0} from the first Create() are still held. The absent list above kept them
    // from drawing, and a list that is present, though empty, lets them draw again until the next
    // Create() takes it over.
    feature->passes.emplace();
    EXPECT_EQ(stage.Draws("Hidden").size(), 2) << "an absent list has left the passes as they were";
    feature->Create();
    EXPECT_THAT(stage.Draws("Hidden"), IsEmpty());
}

}  // namespace
}  // namespace overture::test
