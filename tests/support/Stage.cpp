/*
 * Sets up a flat pixel world on a headless TestGame and reads back what a frame draws. Cameras and
 * plates are scene nodes placed in screen pixels. Picture, Draws and CountDraws each step exactly
 * one frame, so calling two of them looks at two successive frames.
 */
#include "support/Stage.h"

#include "engine/gfx/Pipeline.h"

namespace overture::test {

using namespace engine;

Stage::Stage(int width, int height) : TestGame(Headless(width, height)), camera_(AddCamera("Main")) {}

Ref<Camera> Stage::AddCamera(std::string name) {
    const Ref<Node> node = Node::Create(std::move(name));
    // Centred on the screen and as high as it, the view has its lower left corner at the origin:
    // at 800x600 the camera stands at (400, 300).
    node->SetLocalPosition({Screen::Size() / 2.0f, 100});
    const Ref<Camera> camera = node->Add<Camera>();
    camera->flatHeight = Screen::Size().y;
    return camera;
}

std::shared_ptr<Material> Stage::MakeMaterial(std::string_view shader, Color color, int queue) {
    auto material = std::make_shared<Material>(Shader::Shipped(shader));
    material->SetColor("_Color", color);
    material->SetQueue(queue);
    return material;
}

Ref<MeshView> Stage::AddPlate(Rect area, float z, std::shared_ptr<Material> material) {
    const Ref<Node> node = Node::Create("Plate");
    // The node sits at the middle of the area, so an area from 10 to 30 gives position 20 and
    // scale 20.
    node->SetLocalPosition({area.Min() + area.Size() / 2.0f, z});
    node->SetLocalScale({area.Size(), 1});
    const Ref<MeshView> view = node->Add<MeshView>();
    view->mesh = Mesh::Shipped("Overture/Quad");
    view->material = std::move(material);
    return view;
}

Ref<MeshView> Stage::AddPlate(Rect area, float z, std::string_view color) {
    return AddPlate(area, z, MakeMaterial("Overture/Unlit", Color::Parse(color)));
}

void Stage::UseFeatures(std::vector<std::shared_ptr<RenderFeature>> features) {
    auto settings = std::make_shared<PipelineSettings>();
    settings->renderers.push_back(std::make_shared<RendererSettings>(RendererSettings{std::move(features)}));
    Pipeline::Use(std::move(settings));
}

Bitmap Stage::Picture() {
    Step();
    return Screen::Capture();
}

std::vector<std::string> Stage::Draws(std::string_view label) {
    std::vector<std::string> draws;
    const Connection connection = CommandPlayer::Drawn().Connect([&](const DrawReport& draw) {
        if (!label.empty() && draw.label != label) return;
        const std::string_view target = draw.target.empty() ? "screen" : draw.target;
        draws.push_back(fmt::format("{} {} {}x{}", draw.pass, target, draw.width, draw.height));
    });
    Step();
    // The handler refers to the local list, so it must be gone before this returns.
    CommandPlayer::Drawn().Disconnect(connection);
    return draws;
}

int Stage::CountDraws() {
    // The counter keeps running across frames, so only the difference belongs to this one.
    const auto before = DeviceWork().drawCalls;
    Step();
    return static_cast<int>(DeviceWork().drawCalls - before);
}

}  // namespace overture::test
