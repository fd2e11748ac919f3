// What the bloom and the blur add to a frame of 1080 x 1920, counted in full-screen copies: a ratio of 0.25
// is a feature that costs as much as four of them.

#include "Harness.h"
#include "render/BlurFeatures.h"
#include "render/FastBloomFeature.h"
#include "support/Stage.h"

namespace overture::bench {
namespace {

using engine::Device, test::Stage;

constexpr int kWidth = 1080, kHeight = 1920;
/// The right edge of a white block on black.
constexpr int kEdge = 400;

/// Runs a feature's passes on a picture that is already there, so that the scene's drawing is not timed.
Contender PassesOf(engine::RenderFeature& feature, Camera& camera,
                   const std::shared_ptr<RenderTexture>& scene,
                   const std::shared_ptr<RenderTexture>& picture) {
    const auto run = [&feature, &camera, picture] {
        engine::CameraFrame frame{camera, picture->Descriptor()};
        frame.lastFeature = &feature;
        engine::PassQueue queue;
        feature.AddRenderPasses(queue, frame);
        engine::RenderContext context(camera);
        for (engine::RenderPass* pass : queue.Passes()) {
            pass->Execute(context, frame);
            engine::CommandBuffer cleanup("Cleanup");
            pass->FrameCleanup(cleanup);
            context.Execute(cleanup);
        }
        engine::CommandPlayer player(picture);
        context.Commands().PlayOn(player);
        Device::Get().Finish();
    };
    const auto restore = [scene, picture] {
        picture->CopyFrom(*scene);
        Device::Get().Finish();
    };
    return {run, restore};
}

}  // namespace

void Run() {
    Stage stage(kWidth, kHeight);
    Camera& camera = stage.MainCamera();
    const auto scene = std::make_shared<RenderTexture>(engine::TextureDescriptor{kWidth, kHeight});
    const auto picture = std::make_shared<RenderTexture>(scene->Descriptor());
    stage.AddPlate({100, 1200, kEdge - 100, 300}, 0, "#FFFFFF");
    camera.targetTexture = scene;
    stage.Step();
    camera.targetTexture = nullptr;

    const auto blur = std::make_shared<MobileBlurFeature>();
    blur->settings.BlitMaterial = Stage::MakeMaterial("Overture/Blur");
    const auto bloom = std::make_shared<FastBloomFeature>();
    bloom->settings = {.blitMaterial = Stage::MakeMaterial("Overture/Bloom"), .BloomThreshold = 0.5f};
    // As the last feature, the bloom writes straight to the screen.
    stage.UseFeatures({blur, bloom});

    const Contender copy{[&] {
        picture->CopyFrom(*scene);
        Device::Get().Finish();
    }};
    Compare("render.bloom", PassesOf(*bloom, camera, scene, picture), "copy", copy);
    Require(Screen::Capture().At(kEdge + 4, 1350).r > 20, "the bloom glows beyond the block");

    const Contender blurring = PassesOf(*blur, camera, scene, picture);
    Compare("render.blur", blurring, "copy", copy);
    blurring.run();
    Require(picture->Read().At(kEdge + 4, 1350).r > 20, "the blur spreads the block's edge");
    Require(stage.Logged().Errors().empty(), "nothing has failed");
}

}  // namespace overture::bench
