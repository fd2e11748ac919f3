#pragma once

#include <filesystem>

#include <gmock/gmock.h>

#include "engine/scene/AssetSource.h"
#include "engine/scene/Scene.h"
#include "launcher/LauncherRoot.h"
#include "launcher/LauncherUiManager.h"
#include "support/Pixels.h"
#include "support/TestGame.h"
#include "support/User.h"

namespace overture::test {

/// A game with the sample's real boot scene and templates, in which the boot itself does not run.
class SamplePages : public ::testing::Test {
protected:
    static constexpr std::uint32_t kNight = 0x0A1029, kPanel = 0x16214D, kGold = 0xE9BE6E, kTrack = 0x2A3870;

    explicit SamplePages(engine::ApplicationOptions options = {}) : game(std::move(options)) {
        engine::CreateFolder(engine::System::GameFolder());
        for (const char* folder : {"resources", "streaming"}) {
            std::filesystem::copy(SourceFolder() / "sample" / folder, engine::System::GameFolder() / folder,
                                  std::filesystem::copy_options::recursive);
        }
        bootScene = engine::Scene::Load(engine::BuiltInResources(), "Boot", engine::SceneMode::Replace);
        LauncherRoot::Instance->GetNode().SetActive(false);
    }

    static LauncherUiManager& Pages() { return *LauncherUiManager::Stuff(); }
    static Node& Layer() { return *Pages().GetNode().Find("$NormalLayer"); }
    /// The newest page.
    static Node& Front() { return Layer().Child(Layer().ChildCount() - 1); }

    /// What the screen shows at a point of a node, in units from its pivot.
    static engine::Rgba PixelOf(const Node& node, Vec2 point = {}) {
        const Vec2 onScreen = engine::LocalToScreen(node, point);
        return Screen::Capture().At(static_cast<int>(onScreen.x), static_cast<int>(onScreen.y));
    }

    TestGame game;
    User user{game};
    Ref<engine::Scene> bootScene;
};

/// The same on a headless screen of 540 x 960.
class DrawnSamplePages : public SamplePages {
protected:
    DrawnSamplePages() : SamplePages(Headless()) {}
};

}  // namespace overture::test
