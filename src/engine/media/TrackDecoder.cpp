#include "engine/media/TrackDecoder.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"

namespace overture::engine {
namespace {

/// How a container begins, where no other kind can begin so.
struct Signature {
    std::size_t offset;
    std::string_view bytes;
    const char* demuxer;
};

constexpr std::array kSignatures = {
    Signature{0, "OggS", "ogg"},
    Signature{4, "ftyp", "mp4"},
};
constexpr std::size_t kLongestSignature = 8;

/// The demuxer of a container known by its first bytes, or null. Without one, FFmpeg asks each of its
/// demuxers in turn, which loads the code of each.
const AVInputFormat* KnownContainer(ByteView head) {
    for (const Signature& signature : kSignatures) {
        const ByteView bytes = head.subspan(std::min(signature.offset, head.size()));
        if (bytes.size() >= signature.bytes.size() &&
            std::equal(signature.bytes.begin(), signature.bytes.end(), bytes.begin())) {
            return av_find_input_format(signature.demuxer);
        }
    }
    return nullptr;
}

/// Whether the container's header leaves something to learn from its first packets. A lone sound whose
/// header names its codec, rate and channels has nothing: reading them opens a decoder only to find that
/// out, and pages in much of FFmpeg's tables of options on the way.
bool NeedsStreamInfo(const AVFormatContext& container, AVMediaType kind) {
    if (kind != AVMEDIA_TYPE_AUDIO || container.nb_streams != 1) return true;
    const AVCodecParameters& sound = *container.streams[0]->codecpar;
    return sound.codec_type != AVMEDIA_TYPE_AUDIO || sound.codec_id == AV_CODEC_ID_NONE ||
           sound.sample_rate <= 0 || sound.ch_layout.nb_channels <= 0;
}

}  // namespace

TrackDecoder::TrackDecoder(const MediaSource& source, AVMediaType kind) : name_(source.name), input_(source) {
    // Failures reach the engine's log as errors; FFmpeg need not print them too.
    static std::once_flag silenced;
    std::call_once(silenced, av_log_set_level, AV_LOG_QUIET);

    OpenContainer(source, kind);
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(container_.get(), kind, -1, -1, &codec, 0);
    if (index == AVERROR_STREAM_NOT_FOUND) return;
    track_ = container_->streams[Check(index)];
    OpenCodec(*codec);
}

void TrackDecoder::OpenContainer(const MediaSource& source, AVMediaType kind) {
    AVDictionary* options = nullptr;
    const ScopeExit freeOptions([&] { av_dict_free(&options); });
    // A playlist in disguise must not make us open other files or addresses.
    av_dict_set(&options, "protocol_whitelist", "none", 0);

    if (source.bareSamples) {
        av_dict_set(&options, "ch_layout", fmt::format("{} channels", source.bareSamples->channels).c_str(),
                    0);
        av_dict_set_int(&options, "sample_rate", source.bareSamples->rate, 0);
        Check(TryOpen(av_find_input_format("f32le"), options, kind));
        return;
    }
    const AVInputFormat* known = KnownContainer(input_.Head(kLongestSignature));
    if (known && TryOpen(known, options, kind) >= 0) return;
    // What only begins like a known container is left to FFmpeg's probe.
    container_.reset();
    avio_seek(input_.Io(), 0, SEEK_SET);
    Check(TryOpen(nullptr, options, kind));
}

int TrackDecoder::TryOpen(const AVInputFormat* format, AVDictionary* options, AVMediaType kind) {
    AVDictionary* copied = nullptr;
    av_dict_copy(&copied, options, 0);
    const ScopeExit freeCopied([&] { av_dict_free(&copied); });

    AVFormatContext* container = avformat_alloc_context();
    container->pb = input_.Io();
    // Frees the container when it fails.
    if (const int opened = avformat_open_input(&container, "", format, &copied); opened < 0) return opened;
    container_.reset(container);
    return NeedsStreamInfo(*container, kind) ? avformat_find_stream_info(container, nullptr) : 0;
}

void TrackDecoder::OpenCodec(const AVCodec& codec) {
    codec_.reset(avcodec_alloc_context3(&codec));
    Check(avcodec_parameters_to_context(codec_.get(), track_->codecpar));
    codec_->pkt_timebase = track_->time_base;
    Check(avcodec_open2(codec_.get(), &codec, nullptr));
}

AVFrame* TrackDecoder::Next() {
    while (HasTrack()) {
        const int result = avcodec_receive_frame(codec_.get(), frame_.get());
        if (result == AVERROR_EOF) break;
        if (result != AVERROR(EAGAIN)) {
            Check(result);
            return frame_.get();
        }
        FeedCodec();
    }
    return nullptr;
}

void TrackDecoder::FeedCodec() {
    int result = 0;
    do {
        av_packet_unref(packet_.get());
        result = av_read_frame(container_.get(), packet_.get());
    } while (result >= 0 && (packet_->stream_index != track_->index || packet_->size == 0));

    if (result != AVERROR_EOF) Check(result);
    // No packet tells the codec to give up the frames that it still holds.
    Check(avcodec_send_packet(codec_.get(), result == AVERROR_EOF ? nullptr : packet_.get()));
}

int TrackDecoder::Check(int result) const {
    if (result >= 0) return result;
    std::array<char, AV_ERROR_MAX_STRING_SIZE> reason{};
    av_strerror(result, reason.data(), reason.size());
    throw FormatError("cannot play {}: {}", name_, reason.data());
}

}  // namespace overture::engine
