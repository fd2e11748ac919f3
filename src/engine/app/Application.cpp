#include "engine/app/Application.h"

#include <algorithm>

#include <malloc.h>
#include <unistd.h>

#include "engine/app/EngineModule.h"
#include "engine/app/GameSettings.h"
#include "engine/app/Window.h"
#include "engine/app/WindowInput.h"
#include "engine/base/Log.h"
#include "engine/gfx/Pipeline.h"
#include "engine/gfx/Screen.h"
#include "engine/media/AudioOutput.h"
#include "engine/net/HttpClient.h"
#include "engine/packages/Packages.h"
#include "engine/reflect/Module.h"
#include "engine/scene/AssetSource.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/system/KeyValueStore.h"
#include "engine/task/Clock.h"
#include "engine/task/ThreadPool.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutPass.h"

namespace overture::engine {
namespace {

constexpr double kFrameInterval = 1.0 / 60;
/// Even after a slow frame, so that a chain of short waits does not cost a frame for each.
constexpr double kShortestPause = 0.002;
/// After a hitch or a spell in the background, the game goes on from where it was.
constexpr double kLongestFrame = 1.0 / 3;

std::shared_ptr<GameSettings> LoadGameSettings() {
    const auto settings = BuiltInResources().Load<GameSettings>("Game");
    return settings ? settings : std::make_shared<GameSettings>();
}

/// Left to itself the allocator hands freed buffers straight back to the system, and the next transfer or
/// picture pays a fault for each of their pages. More than 2 MiB free at the top of a heap still goes back,
/// or a buffer read once, such as the hot code's image, would keep its pages for good.
void KeepFreedMemoryForReuse() {
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, 2 << 20);
}

/// Its absence most likely means that the folder is not a game's.
void RequireBootScene(const std::string& name) {
    const std::string extension(Scene::kExtension);
    if (BuiltInResources().Open(name, {&extension, 1})) return;
    throw FileNotFoundError(
        "{} is missing: a game's folder holds resources/, with the boot scene, and streaming/",
        (System::GameFolder() / "resources" / (name + extension)).native());
}

void RequireWritable(const Path& folder) {
    CreateFolder(folder);
    if (access(folder.c_str(), W_OK | X_OK) != 0) ThrowSystemError("write to", folder.native());
}

/// Work that other threads finish between two frames goes on at once, and not with the next frame.
void ServeMainQueueUntil(double time) {
    for (double left; (left = time - Clock::RealNow()) > 0 && !System::IsQuitting();) {
        if (MainQueue::WaitForWork(std::chrono::ceil<std::chrono::nanoseconds>(Seconds(left))))
            MainQueue::Drain();
    }
}

}  // namespace

Application::Application(ApplicationOptions options) {
    ClaimMainThread();
    KeepFreedMemoryForReuse();
    System::Install(options.system);
    RequireWritable(System::PersistentFolder());
    AddEngineModule();
    if (System::IsEditor()) Modules::SetSearchFolder(System::GameFolder() / "modules");

    const auto settings = LoadGameSettings();
    if (settings->layers) Layers::Define(*settings->layers);
    options.system.version = settings->version.value_or(options.system.version);
    System::Install(options.system);

    if (options.display.mode != DisplayMode::Window) AudioOutput::UseDriver("dummy");
    Screen::SetSize(options.display.width, options.display.height);
    if (options.display.mode != DisplayMode::None) window_ = std::make_unique<Window>(options.display);
    draws_ = window_ && (options.display.mode == DisplayMode::Window || options.display.drawsHeadless);

    KeyValueStore::Open(System::PersistentFolder() / "settings.db");
    HttpClient::Open();
}

Application::~Application() {
    Scene::UnloadAll();
    HttpClient::Close();
    ThreadPool::Stop();
    MainQueue::Discard();
    AbandonWaitingTasks();
    Lifecycle::RunDestructions();
    AudioOutput::Close();
    Packages::Shutdown();
    BuiltInResources().ReleaseAll();
    KeyValueStore::Close();
}

void Application::Start() {
    if (System::IsEditor()) Modules::LoadAll();
    const std::string bootScene = LoadGameSettings()->bootScene;
    RequireBootScene(bootScene);
    Scene::Load(BuiltInResources(), bootScene, SceneMode::Replace);
    for (const Module* module : Modules::All()) {
        for (const auto& hook : module->StartupHooks()) Log::Guard(hook);
    }
}

void Application::Step(float frameTime) {
    Clock::BeginFrame(frameTime);
    MainQueue::Drain();
    if (window_) window_->PumpEvents(PostWindowInput);
    Input::Dispatch();
    Lifecycle::RunStarts();
    Lifecycle::RunUpdates();
    Clock::RunTimers();
    Lifecycle::RunLateUpdates();
    LayoutPass::Run();
    Draw();
    Clock::RunEndOfFrame();
    Lifecycle::RunDestructions();
}

void Application::Run() {
    for (double previous = Clock::RealNow(); !System::IsQuitting();) {
        const double now = Clock::RealNow();
        Step(static_cast<float>(std::min(now - std::exchange(previous, now), kLongestFrame)));
        ServeMainQueueUntil(std::max(now + kFrameInterval, Clock::RealNow() + kShortestPause));
    }
}

void Application::Resize(int width, int height) {
    Screen::SetSize(width, height);
    if (window_) window_->Resize(Screen::Width(), Screen::Height());
}

void Application::Draw() {
    if (!draws_) return;
    Pipeline::DrawFrame();
    window_->Present();
}

}  // namespace overture::engine
