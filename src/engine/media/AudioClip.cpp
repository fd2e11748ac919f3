/*
 * Holds a sound as shared, constant bytes: either float samples with their layout, or an undecoded
 * file without one. Whether the layout is set tells the two apart.
 */
#include "engine/media/AudioClip.h"

#include "engine/base/Error.h"
#include "engine/reflect/TypeBuilder.h"

namespace overture::engine {

void AudioClip::Describe(TypeBuilder<AudioClip>& type) {
    type.Base<Asset>();
}

AudioClip::AudioClip(std::span<const float> samples, int channels, int rate) : layout_({channels, rate}) {
    if (channels <= 0 || rate <= 0) {
        throw ArgumentError("[AudioClip] cannot have {} channels of {} samples a second", channels, rate);
    }
    const auto* first = reinterpret_cast<const std::uint8_t*>(samples.data());
    content_ = std::make_shared<const Bytes>(first, first + samples.size_bytes());
}

AudioClip::AudioClip(Bytes file) : content_(std::make_shared<const Bytes>(std::move(file))) {}

std::span<const float> AudioClip::Samples() const {
    if (!layout_) return {};
    // The bytes were copied from whole floats, so nothing is cut off: 16 bytes are 4 samples.
    return {reinterpret_cast<const float*>(content_->data()), content_->size() / sizeof(float)};
}

}  // namespace overture::engine
