#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Camera.h"
#include "engine/gfx/CommandPlayer.h"
#include "engine/gfx/MeshView.h"
#include "engine/gfx/PipelineSettings.h"
#include "engine/gfx/QuadLayer.h"
#include "engine/scene/Node.h"
#include "support/Pixels.h"
#include "support/TestGame.h"

namespace overture::test {

/// A quad layer that shows whatever the test paints.
class Painting final : public engine::QuadLayer {
public:
    void Paint(engine::QuadList& quads) override { paint(quads); }

    std::function<void(engine::QuadList&)> paint = [](engine::QuadList&) {};
};

/// A game that draws, with a camera named "Main" and no perspective: a unit of the world is a pixel, the
/// origin is the screen's lower left corner, and what has the greater z is in front.
class Stage : public TestGame {
public:
    Stage(int width, int height);

    engine::Camera& MainCamera() const { return *camera_; }
    /// Another camera like the main one.
    Ref<engine::Camera> AddCamera(std::string name);

    static std::shared_ptr<Material> MakeMaterial(std::string_view shader, Color color = {},
                                                  int queue = Material::kOpaqueQueue);
    Ref<engine::MeshView> AddPlate(Rect area, float z, std::shared_ptr<Material> material);
    /// An opaque plate of one colour, written "#RRGGBB".
    Ref<engine::MeshView> AddPlate(Rect area, float z, std::string_view color);

    /// Puts one renderer with these features in force.
    void UseFeatures(std::vector<std::shared_ptr<engine::RenderFeature>> features);

    /// Steps a frame, and gives its picture.
    engine::Bitmap Picture();
    /// Steps a frame, and gives its draws of that label, or all, as "PASS TARGET WIDTHxHEIGHT".
    std::vector<std::string> Draws(std::string_view label = {});
    /// Steps a frame, and gives the number of its draws and copies.
    int CountDraws();

private:
    Ref<engine::Camera> camera_;
};

}  // namespace overture::test
