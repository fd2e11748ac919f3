#pragma once

#include <memory>

#include "engine/base/Files.h"
#include "engine/base/Signal.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/scene/Component.h"

namespace overture::engine {

/// Plays a video file, with its sound, over the whole of a render texture. Main thread only.
///
/// The file is opened and decoded on other threads. It plays by the wall clock, whatever the game's time
/// does, and skips the pictures that a slow frame has missed. It stops when the component stops running.
class VideoPlayer final : public Component {
public:
    static void Describe(TypeBuilder<VideoPlayer>& type);

    VideoPlayer();
    ~VideoPlayer() override;

    /// Counts from the next `Play`.
    const Path& File() const { return file_; }
    void SetFile(Path file) { file_ = std::move(file); }

    const std::shared_ptr<RenderTexture>& Target() const { return target_; }
    void SetTarget(std::shared_ptr<RenderTexture> target) { target_ = std::move(target); }

    /// Starts from the beginning.
    void Play();
    /// Raises no `ended`. The target keeps the last picture.
    void Stop();
    bool IsPlaying() const { return playback_ != nullptr; }

    /// Raised in a frame's update when the video is over. A file that is missing or damaged is logged, and
    /// is over as well.
    Signal<> ended;

private:
    class Playback;

    void OnUpdate() override;
    void OnDisable() override { Stop(); }
    void Present(Bitmap picture);

    Path file_;
    std::shared_ptr<RenderTexture> target_;
    std::unique_ptr<Playback> playback_;
    std::unique_ptr<Texture> picture_;
};

}  // namespace overture::engine

namespace overture {
using engine::VideoPlayer;
}
