/*
 * Gives FFmpeg's C objects a single owner each: `FfmpegPtr` calls the deleter's overload for its
 * pointer type.
 */
#pragma once

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

// Ownership of FFmpeg's objects. Private to this folder.

namespace overture::engine {

struct FfmpegDeleter {
    // The functions that take an address also null the pointer there, which here is only the
    // parameter.
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
    void operator()(AVFormatContext* container) const { avformat_close_input(&container); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    void operator()(SwrContext* resampler) const { swr_free(&resampler); }
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
    void operator()(AVIOContext* io) const {
        // `avio_context_free` leaves the buffer alone, so it goes first. It is read from the
        // context because FFmpeg may have replaced the one given at creation.
        av_free(io->buffer);
        avio_context_free(&io);
    }
};

template <class T>
using FfmpegPtr = std::unique_ptr<T, FfmpegDeleter>;

}  // namespace overture::engine
