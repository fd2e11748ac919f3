#pragma once

#include "engine/base/Signal.h"

namespace overture {

/// The switch that makes the boot show the developer preset page. Main thread only.
class DeveloperModeSettings {
public:
    /// The stored flag, else `Default()`. It throws where that does, even when a flag is stored.
    static bool IsDevelopmentMode();
    /// Stores the flag and announces it, changed or not.
    static void SetIsDevelopmentMode(bool value);
    static inline Signal<bool> OnDeveloperModeStateChange;

    /// True in the editor, elsewhere the manifest's "develop.default".
    /// Throws `FormatError` unless that is "true" or "false".
    static bool Default();
    /// Goes back to the default without announcing it.
    static void DeleteCache();
};

}  // namespace overture
