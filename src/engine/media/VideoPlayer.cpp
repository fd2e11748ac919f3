#include "engine/media/VideoPlayer.h"

#include <atomic>
#include <limits>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/media/Sound.h"
#include "engine/media/VideoDecoder.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/task/Clock.h"

namespace overture::engine {

/// One playing of one file. Pictures and sound are read apart, so that neither can hold up the other.
class VideoPlayer::Playback {
public:
    explicit Playback(const MediaSource& source)
        : pictures_(kPicturesAhead,
                    [this, source](const auto& deliver) {
                        DecodeVideo(source, [this] { return Position(); }, deliver);
                    }),
          sound_(source, /*loop=*/false, /*volume=*/1) {}

    /// The newest picture that has fallen due since the last call.
    std::optional<Bitmap> TakeDuePicture() {
        std::optional<Bitmap> due;
        while ((next_ || (next_ = pictures_.TryTake()))) {
            if (startTime_ == kNotYet) Start();
            if (next_->time > Position()) break;
            if (!next_->pixels.Pixels().empty()) due = std::move(next_->pixels);
            next_.reset();
        }
        return due;
    }

    bool IsOver() const { return !next_ && pictures_.IsExhausted(); }
    std::exception_ptr Failure() const {
        return pictures_.Failure() ? pictures_.Failure() : sound_.Failure();
    }

private:
    static constexpr std::size_t kPicturesAhead = 4;
    static constexpr double kNotYet = std::numeric_limits<double>::infinity();

    void Start() {
        sound_.Start();
        startTime_ = Clock::RealNow();
    }

    /// The seconds played so far; negative until the first picture is ready. Any thread.
    double Position() const { return Clock::RealNow() - startTime_; }

    std::atomic<double> startTime_ = kNotYet;
    DecodeAhead<VideoPicture> pictures_;
    Sound sound_;
    std::optional<VideoPicture> next_;
};

void VideoPlayer::Describe(TypeBuilder<VideoPlayer>& type) {
    type.Base<Component>();
}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Play() {
    playback_ = std::make_unique<Playback>(MediaSource{.name = file_.string(), .content = file_});
}

void VideoPlayer::Stop() {
    playback_.reset();
    picture_.reset();
}

void VideoPlayer::OnUpdate() {
    if (!playback_) return;
    if (std::optional<Bitmap> picture = playback_->TakeDuePicture()) Present(std::move(*picture));
    if (!playback_->IsOver()) return;

    const std::exception_ptr failure = playback_->Failure();
    Stop();
    if (failure) Log::Error("[VideoPlayer] {}", FailureReport::Of(failure).message);
    ended.Emit();
}

void VideoPlayer::Present(Bitmap picture) {
    if (!target_) return;
    if (picture_) {
        picture_->SetPixels(std::move(picture));
    } else {
        picture_ = std::make_unique<Texture>(std::move(picture));
    }
    target_->CopyFrom(*picture_);
}

}  // namespace overture::engine
