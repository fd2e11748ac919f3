#include "engine/media/Sound.h"

#include "engine/media/TrackDecoder.h"

namespace overture::engine {

namespace {

using Block = std::vector<float>;
using Deliver = DecodeAhead<Block>::Deliver;

/// Blocks hold at least 40 ms, so the decoder is about a third of a second ahead.
constexpr std::size_t kBlockSize = AudioOutput::kRate * AudioOutput::kChannels / 25;
constexpr std::size_t kBlocksAhead = 8;
/// The resampler's filter grows with the rate, so a forged header could otherwise cost gigabytes.
constexpr int kHighestRate = 768'000;

/// Appends the frame in the device's layout. No frame stands for what the resampler still holds.
void Resample(const TrackDecoder& decoder, SwrContext& resampler, AVFrame* frame, Block& block) {
    if (frame && frame->sample_rate > kHighestRate) decoder.Check(AVERROR_INVALIDDATA);
    if (frame && frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        av_channel_layout_default(&frame->ch_layout, frame->ch_layout.nb_channels);
    }
    const FfmpegPtr<AVFrame> converted(av_frame_alloc());
    av_channel_layout_default(&converted->ch_layout, AudioOutput::kChannels);
    converted->sample_rate = AudioOutput::kRate;
    converted->format = AV_SAMPLE_FMT_FLT;
    decoder.Check(swr_convert_frame(&resampler, converted.get(), frame));

    const auto* samples = reinterpret_cast<const float*>(converted->data[0]);
    block.insert(block.end(), samples, samples + converted->nb_samples * AudioOutput::kChannels);
}

/// Goes through the sound track once. Says whether there was any sound and more is wanted.
bool DecodeOnce(const MediaSource& source, const Deliver& deliver) {
    TrackDecoder decoder(source, AVMEDIA_TYPE_AUDIO);
    const FfmpegPtr<SwrContext> resampler(swr_alloc());
    AVFrame* frame = decoder.Next();
    if (!frame) return false;

    Block block;
    for (; frame; frame = decoder.Next()) {
        Resample(decoder, *resampler, frame, block);
        if (block.size() >= kBlockSize && !deliver(std::exchange(block, {}))) return false;
    }
    Resample(decoder, *resampler, nullptr, block);
    return deliver(std::move(block));
}

}  // namespace

Sound::Sound(MediaSource source, bool loop, float volume)
    : blocks_(kBlocksAhead,
              [source = std::move(source), loop](const Deliver& deliver) {
                  while (DecodeOnce(source, deliver) && loop) {
                  }
              }),
      volume_(volume),
      gain_(volume) {}

Sound::~Sound() {
    AudioOutput::Remove(*this);
}

void Sound::MixInto(std::span<float> buffer) {
    // A change of volume is spread over the buffer, since a step would click.
    const float gainStep = (volume_ - gain_) / buffer.size();
    for (float& sample : buffer) {
        while (played_ == block_.size()) {
            std::optional<Block> next = blocks_.TryTake();
            if (!next) {
                over_ = blocks_.IsExhausted();
                return;
            }
            block_ = std::move(*next);
            played_ = 0;
        }
        gain_ += gainStep;
        sample += block_[played_++] * gain_;
    }
}

}  // namespace overture::engine
