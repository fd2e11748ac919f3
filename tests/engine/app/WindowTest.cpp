#include <cstdlib>

#include <SDL.h>

#include "support/Stage.h"
#include "support/Throws.h"
#include "support/VirtualDisplay.h"

namespace overture::test {
namespace {

using namespace engine;

/// Red in the lower left quarter of the screen, whatever its size.
void PaintCorner() {
    // The size is asked for at each painting, not once here, so the quarter follows a resize.
    Node::Create("Corner")->Add<Painting>()->paint = [](QuadList& quads) {
        quads.Add({}, {0, 0, Screen::Size().x / 2, Screen::Size().y / 2}, {}, {1, 0, 0, 1});
    };
}

void ExpectCorner(const Bitmap& picture, int width, int height) {
    ASSERT_EQ(picture.Width(), width);
    ASSERT_EQ(picture.Height(), height);
    // These three pixels meet at the quarter's corner. At 200 by 300, (99, 149) is the last red
    // one, and its neighbours (100, 149) and (99, 150) must be black.
    EXPECT_THAT(picture.At(width / 2 - 1, height / 2 - 1), IsNear(0xFF0000));
    EXPECT_THAT(picture.At(width / 2, height / 2 - 1), IsNear(0x000000));
    EXPECT_THAT(picture.At(width / 2 - 1, height / 2), IsNear(0x000000));
}

TEST(Window, OpensOnADesktopFollowsItAndCloses) {
    const VirtualDisplay display;
    TestGame game({.display = {DisplayMode::Window, 200, 300, "Overture test"}});
    PaintCorner();
    game.Step();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    Screen::KeepAwake(true);
    game.Step();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    ExpectCorner(Screen::Capture(), 200, 300);
    // Only the capture may read pixels back; the frames themselves must not.
    EXPECT_EQ(DeviceWork().readbacks, 1);

    RunProgram({"xdotool", "search", "--name", "Overture test", "windowsize", "400", "240"});
    // The desktop resizes the window in its own time, so the test steps until the new size has
    // arrived and then draws two more frames at that size.
    game.StepUntil([] { return Screen::Size() == Vec2(400, 240); });
    game.Step(2);
    ExpectCorner(Screen::Capture(), 400, 240);

    // The signal goes to the test's own process, which would die here if the game did not turn it
    // into a quit.
    std::raise(SIGTERM);
    game.StepUntil(System::IsQuitting);
    EXPECT_THAT(game.Logged().Errors(), ::testing::IsEmpty());
}

TEST(Window, HeadlessItIsResizedWithoutLeavingAnythingBehind) {
    TestGame game(Headless(20, 30));
    PaintCorner();
    game.Step();
    // Counted after a first frame, when what a frame needs exists. Equal counts after the resize
    // show that the old size's objects were released.
    const auto alive = DeviceWork().objectsAlive;
    game.App().Resize(64, 16);
    game.Step();
    ExpectCorner(Screen::Capture(), 64, 16);
    EXPECT_EQ(DeviceWork().objectsAlive, alive);
}

TEST(Window, WithoutADesktopTheStartStopsAndSaysWhy) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"})
        unsetenv(name);
    EXPECT_THAT([] { TestGame({.display = {DisplayMode::Window}}); },
                Fails<InvalidOperationError>("no graphics device"));
}

TEST(Window, WithoutADriverTheStartStopsAndSaysWhy) {
    // Mesa then offers only OpenGL ES 2.0, which is less than the 3.0 that the engine needs.
    setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
    EXPECT_THAT([] { TestGame{Headless()}; }, Fails<InvalidOperationError>("no graphics device"));
}

}  // namespace
}  // namespace overture::test
