#include "engine/media/VideoDecoder.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/media/TrackDecoder.h"

namespace overture::engine {

namespace {

/// No picture stands longer than this, so that a damaged time stamp cannot hold a video for ever. Where two
/// in a row ask for more, the damage is in the clock of the whole track.
constexpr double kLongestPicture = 5;
constexpr double kUsualPicture = 1.0 / 30;
/// A decoder that never catches up still shows something.
constexpr int kMostSkipped = 15;

/// How many seconds a frame stands, going by the next if there is one.
double SpanOf(const AVFrame& frame, const AVFrame* next, const TrackDecoder& decoder) {
    const std::int64_t stamp = frame.best_effort_timestamp;
    if (next && stamp != AV_NOPTS_VALUE && next->best_effort_timestamp > stamp) {
        return decoder.ToSeconds(next->best_effort_timestamp) - decoder.ToSeconds(stamp);
    }
    return frame.pkt_duration > 0 ? decoder.ToSeconds(frame.pkt_duration) : kUsualPicture;
}

/// Turns frames of any pixel format into bitmaps.
class PixelConverter {
public:
    Bitmap Convert(const AVFrame& frame) {
        const auto format = static_cast<AVPixelFormat>(frame.format);
        scaler_.reset(sws_getCachedContext(scaler_.release(), frame.width, frame.height, format, frame.width,
                                           frame.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr,
                                           nullptr));
        if (!scaler_) throw FormatError("cannot convert a video's pixel format");
        const int* matrix = sws_getCoefficients(frame.colorspace);
        sws_setColorspaceDetails(scaler_.get(), matrix, frame.color_range == AVCOL_RANGE_JPEG, matrix,
                                 /*dstRange=*/1, /*brightness=*/0, /*contrast=*/1 << 16,
                                 /*saturation=*/1 << 16);

        // The scaler works in whole vectors, so it is given FFmpeg's padded rows and not the bitmap's.
        const FfmpegPtr<AVFrame> rgba(av_frame_alloc());
        if (sws_scale_frame(scaler_.get(), rgba.get(), &frame) < 0) {
            throw FormatError("cannot convert a video's picture");
        }
        Bitmap picture = Bitmap::ForOverwrite(frame.width, frame.height);
        for (int row = 0; row < frame.height; ++row) {
            const auto* pixels = reinterpret_cast<const Rgba*>(rgba->data[0] + row * rgba->linesize[0]);
            std::copy_n(pixels, frame.width, picture.Row(frame.height - 1 - row).begin());
        }
        return picture;
    }

private:
    FfmpegPtr<SwsContext> scaler_;
};

}  // namespace

void DecodeVideo(const MediaSource& source, const std::function<double()>& position,
                 const DecodeAhead<VideoPicture>::Deliver& deliver) {
    TrackDecoder decoder(source, AVMEDIA_TYPE_VIDEO);
    const AVFrame* next = decoder.Next();
    if (!next) throw FormatError("cannot play {}: it has no pictures", source.name);

    PixelConverter converter;
    double time = 0;
    int skipped = 0;
    int overlong = 0;
    while (next) {
        const FfmpegPtr<AVFrame> frame(av_frame_clone(next));
        next = decoder.Next();
        const double span = SpanOf(*frame, next, decoder);
        overlong = span > kLongestPicture ? overlong + 1 : 0;
        if (overlong > 1) throw FormatError("cannot play {}: its time stamps are damaged", source.name);

        const double end = time + std::clamp(span, 0.0, kLongestPicture);
        const bool isLate = next && end < position();
        skipped = isLate && skipped < kMostSkipped ? skipped + 1 : 0;
        if (skipped == 0 && !deliver({converter.Convert(*frame), time})) return;
        time = end;
    }
    deliver({.time = time});
}

}  // namespace overture::engine
