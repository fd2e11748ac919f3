#pragma once

#include <string>

#include "engine/reflect/TypeBuilder.h"

namespace sample {

/// Each has a record file of its own in the logging console.
enum SubSystem : std::int32_t { kStartUp = 1, kScreens = 2 };

void Describe(overture::TypeBuilder<SubSystem>& type);

class GameMain {
public:
    static void Describe(overture::TypeBuilder<GameMain>& type);

    /// Named by RuntimeInitializeOnLoads.json: runs when the code has loaded, before its root scene does.
    static void Start();

    /// The player's choice, which the game keeps from then on. Also a command of the remote console:
    /// `sample.GameMain.SetLanguage cn`.
    static void SetLanguage(const std::string& code);
};

}  // namespace sample
