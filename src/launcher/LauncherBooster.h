#pragma once

#include <functional>
#include <string>

#include "core/StuffObject.h"
#include "engine/task/Task.h"

namespace overture {

/// Decides the order of the boot's steps and what follows from each answer. The work itself is reached
/// through hooks, which `LauncherRoot` points at its own operations. Main thread only.
class LauncherBooster : public StuffObject<LauncherBooster> {
public:
    struct DialogParam {
        std::string title;
        std::string contnet;
        std::string okButton;
    };

    /// A step whose hook is empty, or gives no task, fails the boot.
    static inline std::function<Task<>()> resSystem_initalize;
    static inline std::function<Task<>()> hotCode_requestLoad;
    static inline std::function<Task<>()> scene_loadHotRootScene;
    /// May be empty.
    static inline std::function<void()> page_requestShowLauncherPage;
    static inline std::function<Task<>()> onLoadingPageShown;
    static inline std::function<Task<>()> splashPassAsync;
    /// Answers true for the confirming button. While it is empty, every question is answered with false.
    static inline std::function<Task<bool>(DialogParam)> dialog_requestShow;

    /// Completes when the hot root scene has loaded, and also when the boot ends by quitting: after the
    /// player's no to one of its own questions, after the maintenance notice, or when a step fails with
    /// `GameQuitError` because the player chose to leave at one of that step's questions. No step runs after
    /// a quit. Fails with the first other error that no step handles.
    Task<> BoostAsync();

private:
    static Task<> PresetAsync();
    /// Both say whether the boot may go on.
    static Task<bool> ConnectAsync();
    static Task<bool> CheckMaintenanceAsync();
    static Task<bool> DialogAsync(std::string title, std::string content, std::string okButton);
};

}  // namespace overture
