/*
 * Packs and unpacks gzip data in memory. Both directions set up a zlib stream, have its end call
 * run on every way out, and share one loop that calls the given step until zlib reports the end of
 * the stream.
 */
#include "engine/base/Gzip.h"

#include <limits>

#define ZLIB_CONST
#include <zlib.h>

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"

namespace overture::engine {
namespace {

/// The largest window, and a gzip header around the stream.
constexpr int kGzipWindow = MAX_WBITS + 16;

Bytes Pump(z_stream& stream, ByteView input, int (*step)(z_streamp, int), int flush) {
    constexpr std::size_t kPiece = 64 * 1024;
    // zlib counts its input in a `uInt`, so a larger size would be cut off by the cast.
    if (input.size() > std::numeric_limits<uInt>::max()) throw OverflowError("too much data for gzip");
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(input.size());

    Bytes output;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        // Growing may move the buffer, so the output pointer is set anew each round. Unpacking
        // 100000 bytes takes two pieces, 131072 bytes, trimmed to 100000 at the end.
        output.resize(stream.total_out + kPiece);
        stream.next_out = &output[stream.total_out];
        stream.avail_out = kPiece;
        status = step(&stream, flush);
        // Input that runs out gives `Z_BUF_ERROR`, which is negative and comes without a message.
        if (status < Z_OK || status == Z_NEED_DICT) {
            throw FormatError("bad gzip data: {}", stream.msg ? stream.msg : "it ends too early");
        }
    }
    output.resize(stream.total_out);
    return output;
}

}  // namespace

Bytes Gzip(ByteView plain) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY);
    const ScopeExit end([&] { deflateEnd(&stream); });
    return Pump(stream, plain, deflate, Z_FINISH);
}

Bytes Gunzip(ByteView packed) {
    z_stream stream{};
    inflateInit2(&stream, kGzipWindow);
    const ScopeExit end([&] { inflateEnd(&stream); });
    return Pump(stream, packed, inflate, Z_NO_FLUSH);
}

}  // namespace overture::engine
