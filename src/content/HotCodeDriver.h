#pragma once

#include <exception>
#include <memory>

#include "engine/task/Task.h"

namespace overture::engine {
class TextAsset;
}

namespace overture {

/// Brings in the game's later-loaded code from the default package, and starts it. Main thread only, and one
/// load at a time.
class HotCodeDriver {
public:
    /// Hands the loader the metadata images, loads the hot module and calls its start-up methods. Does
    /// nothing in the editor. A second call repeats only what has failed, and the start-up methods; but a
    /// hot module that was missing or refused fails every later call in the same way.
    static Task<> LoadAsync();

    /// Calls the methods of the start-up list in order. One that cannot be found is logged and skipped; one
    /// that fails ends the list.
    static Task<> AutoCallAsync();

private:
    static Task<> TryLoadAotMetadataAsync();
    /// Takes the image that the default package is reading.
    static Task<> LoadAssembly(Task<std::shared_ptr<engine::TextAsset>> reading);

    static inline bool aotMetadataAlreadyLoaded_ = false;
    static inline bool hotAssemblyAlreadyLoaded_ = false;
    static inline std::exception_ptr preloadException_;
};

}  // namespace overture
