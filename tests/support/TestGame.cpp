/*
 * Brings up an application on temporary folders and a TestHost, and drives its frames from the
 * test's thread. StepUntil, and through it Await, alternates short waits for queued work with
 * single frames.
 */
#include "support/TestGame.h"

#include "ServicesModule.h"
#include "engine/base/Error.h"
#include "engine/task/Clock.h"
#include "engine/task/MainQueue.h"

namespace overture::test {

using engine::Clock;
using engine::System;

TestGame::TestGame(engine::ApplicationOptions options) {
    if (options.system.gameFolder.empty()) options.system.gameFolder = folder_ / "game";
    if (options.system.persistentFolder.empty()) options.system.persistentFolder = folder_ / "data";
    // This reads the options before the next line moves them away.
    engine::Host::Install(options.system.platform, host_);
    application_.emplace(std::move(options));
    AddServicesModule();
}

void TestGame::WriteResource(const Path& path, std::string_view content) const {
    engine::ReplaceFile(System::GameFolder() / "resources" / path, content);
}

void TestGame::WriteStreaming(const Path& path, std::string_view content) const {
    engine::ReplaceFile(System::StreamingFolder() / path, content);
}

void TestGame::Step(int frames, float frameTime) {
    for (int i = 0; i < frames; ++i) application_->Step(frameTime);
}

void TestGame::StepUntil(const std::function<bool()>& condition) {
    const double deadline = Clock::RealNow() + 60;
    // The condition is checked first, so no frame runs if it already holds. The deadline uses real
    // time, whatever frame time the steps report.
    while (!condition()) {
        if (Clock::RealNow() > deadline) throw Error("the test has waited in vain");
        engine::MainQueue::WaitForWork(std::chrono::milliseconds(1));
        Step();
    }
}

}  // namespace overture::test
