#pragma once

#include <string>
#include <string_view>

#include "core/StuffObject.h"
#include "json/JsonData.h"

namespace overture {

/// The build's configuration: JSON objects in four layers, of which the first that has a key answers.
/// In that order they are the web, the native, the override and the built-in layer.
///
/// A layer is loaded by the first look-up that reaches it, and its failure is that look-up's: a missing
/// "game-manifest", a text that is no JSON object, a failing host.
class GameManifestManager : public StuffObject<GameManifestManager> {
public:
    /// An empty text is an answer too. When no game is playing, this is `GetInEditor`.
    std::string Get(std::string_view key, std::string_view defaultValue = "");
    /// Null when no layer has it. Objects are not merged across layers.
    JsonRef GetObject(std::string_view key);

    /// From the built-in layer alone, as its file is at this moment.
    static std::string GetInEditor(std::string_view key, std::string_view defaultValue = "");
    static JsonRef GetObjectInEditor(std::string_view key);

    /// What the host says. It is asked once: after a failure this layer is empty.
    const JsonRef& NariveManifest();
    /// The resource "game-manifest-override", which may be missing.
    const JsonRef& OverrideManifest();
    /// The resource "game-manifest".
    const JsonRef& BuiltInManifest();

    /// Absent until the game's code sets it.
    JsonRef webManifest;

private:
    /// What `read` gives for the first layer for which it gives anything.
    template <class Read>
    auto FirstAnswer(Read read);

    JsonRef nativeManifest_, overrideManifest_, builtInManifest_;
};

}  // namespace overture
