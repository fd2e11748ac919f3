#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/app/Application.h"
#include "engine/task/Task.h"
#include "support/Folders.h"
#include "support/LogCapture.h"
#include "support/TestHost.h"

namespace overture::test {

/// A running application with the services loaded, whose frames the test steps. Unless the options say
/// otherwise, its game folder and its persistent folder are new and empty. One for each test.
class TestGame {
public:
    static constexpr float kFrameTime = 1.0f / 60;

    explicit TestGame(engine::ApplicationOptions options = {});

    engine::Application& App() { return *application_; }
    const LogCapture& Logged() const { return log_; }
    /// What the bridge calls when the platform is Android or iOS.
    TestHost& Host() { return *host_; }

    /// Write a file below the game folder's resources/ or streaming/.
    void WriteResource(const Path& path, std::string_view content) const;
    void WriteStreaming(const Path& path, std::string_view content) const;

    void Step(int frames = 1, float frameTime = kFrameTime);
    /// Steps until the condition holds, letting other threads work in between. Throws after 60 real seconds.
    void StepUntil(const std::function<bool()>& condition);

    /// Steps until the task is done, and gives its result or throws its failure.
    template <class T>
    T Await(const Task<T>& task) {
        StepUntil([&] { return task.IsDone(); });
        return task.Result();
    }

    /// Takes the application down before the test ends.
    void Shutdown() { application_.reset(); }

private:
    TemporaryFolder folder_;
    LogCapture log_;
    std::shared_ptr<TestHost> host_ = std::make_shared<TestHost>();
    std::optional<engine::Application> application_;
};

}  // namespace overture::test
