#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/VideoPlayer.h"
#include "engine/task/CompletionSource.h"
#include "engine/ui/Image.h"

namespace overture {

/// Plays the logo videos from the streaming folder, one after another, and then destroys its node.
/// A video that is missing, has no name or is damaged is logged and skipped.
class GameLogo final : public Component {
public:
    static void Describe(TypeBuilder<GameLogo>& type);

    /// Activates the logo and starts, unless it is playing already. Gives true after the last video.
    Task<bool> WaitPlay();
    /// Starts the current video. Throws `OutOfRangeError` when the list has no such entry.
    void Play();

    /// The trimmed pieces between the commas of the manifest's "splash". Absent while no game is playing.
    std::optional<std::vector<std::string>> SplashList();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStop();
    void OnPlayOver();
    int VideoCount();

    Ref<VideoPlayer> videoPlayer_;
    Ref<TextureImage> rawImage_;
    int curPlayIndex_ = 0;

    std::vector<std::string> splashList_;
    std::shared_ptr<RenderTexture> rt_;
    std::optional<CompletionSource<bool>> allPlayed_;
};

}  // namespace overture
