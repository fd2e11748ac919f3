#pragma once

#include <string>

#include "engine/media/MediaInput.h"

namespace overture::engine {

/// Decodes one track of a source, frame by frame. One thread at a time.
/// Whatever cannot be decoded throws a `FormatError` that names the source.
class TrackDecoder {
public:
    /// Takes the source's best track of that kind, if it has one.
    TrackDecoder(const MediaSource& source, AVMediaType kind);

    bool HasTrack() const { return track_ != nullptr; }
    /// The next frame, good until the next call. Null at the end, and without a track.
    AVFrame* Next();
    /// How many seconds a span of the track's time stamps is.
    double ToSeconds(std::int64_t stamps) const { return stamps * av_q2d(track_->time_base); }

    /// Passes on the result of an FFmpeg call, unless it is a failure.
    int Check(int result) const;

private:
    void OpenContainer(const MediaSource& source, AVMediaType kind);
    /// Opens the container with this demuxer, or with FFmpeg's probe for null, and reads the first packets
    /// where its header does not tell enough of the track; an FFmpeg error code below 0.
    int TryOpen(const AVInputFormat* format, AVDictionary* options, AVMediaType kind);
    void OpenCodec(const AVCodec& codec);
    void FeedCodec();

    std::string name_;
    MediaInput input_;
    FfmpegPtr<AVFormatContext> container_;
    const AVStream* track_ = nullptr;
    FfmpegPtr<AVCodecContext> codec_;
    FfmpegPtr<AVPacket> packet_{av_packet_alloc()};
    FfmpegPtr<AVFrame> frame_{av_frame_alloc()};
};

}  // namespace overture::engine
