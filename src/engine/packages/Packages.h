#pragma once

#include <string_view>

#include "engine/packages/Package.h"

namespace overture::engine {

/// The application's resource packages, by name. Main thread only.
class Packages {
public:
    /// Comes before the first `Create`. Calling it again changes nothing.
    static void Initialize();
    /// Destroys every package. For the application, once no task is left waiting.
    static void Shutdown();

    /// Throws `InvalidOperationError` before `Initialize`, and when the name is taken.
    static Package& Create(std::string_view name);
    /// Null when there is none.
    static Package* Find(std::string_view name);
    /// Throws `KeyNotFoundError`.
    static Package& Get(std::string_view name);

    /// The package for loads that name none. Throws `InvalidOperationError` until one is set.
    static Package& Default();
    static void SetDefault(Package& package);
};

}  // namespace overture::engine
