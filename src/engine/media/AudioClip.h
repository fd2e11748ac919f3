#pragma once

#include <span>

#include "engine/media/MediaSource.h"
#include "engine/reflect/Value.h"
#include "engine/scene/Asset.h"

namespace overture::engine {

/// A sound that an `AudioSource` can play. It never changes, and needs no audio device.
class AudioClip final : public Asset {
public:
    static void Describe(TypeBuilder<AudioClip>& type);

    /// From interleaved samples between -1 and 1, `rate` of them a second in each channel.
    /// Throws `ArgumentError` unless the channel count and the rate are positive.
    AudioClip(std::span<const float> samples, int channels, int rate);

    /// From the content of a sound file. It is decoded only while it plays, so this costs nothing, and
    /// damage shows only then.
    explicit AudioClip(Bytes file);

    /// These four tell of a clip that was made from samples. For a file they are empty and 0.
    std::span<const float> Samples() const;
    int Channels() const { return layout_.value_or(MediaSource::SampleLayout{}).channels; }
    int Rate() const { return layout_.value_or(MediaSource::SampleLayout{}).rate; }
    /// In each channel.
    std::size_t SampleCount() const { return layout_ ? Samples().size() / layout_->channels : 0; }

    /// Stays good when the clip has gone.
    MediaSource Source() const { return {Name(), content_, layout_}; }

private:
    std::shared_ptr<const Bytes> content_;
    std::optional<MediaSource::SampleLayout> layout_;
};

}  // namespace overture::engine

namespace overture {
using engine::AudioClip;
}
