#include "engine/media/Images.h"

#include <array>
#include <bitset>
#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

#include "engine/base/Error.h"
#include "engine/gfx/Texture.h"

namespace overture::engine {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<std::uint8_t, 3> kJpegStart{0xFF, 0xD8, 0xFF};
constexpr std::uint8_t kJpegEnd = 0xD9;

bool StartsWith(ByteView file, std::span<const std::uint8_t> prefix) {
    return file.size() >= prefix.size() && std::ranges::equal(file.first(prefix.size()), prefix);
}

std::uint32_t BigEndian32(ByteView bytes) {
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

/// Refuses, before a byte is taken for its pixels, a picture that could never become a texture.
void RequireTextureSize(std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0) throw FormatError("not an image: it has no pixels");
    const auto side = static_cast<std::uint32_t>(Texture::MaxSide());
    if (width > side || height > side) {
        throw FormatError("an image of {} x {} pixels is larger than the largest texture, {} x {}", width,
                          height, side, side);
    }
}

/// The rows of a picture, top first, as the decoders write them.
template <class Row>
std::vector<Row> TopDownRows(Bitmap& picture) {
    std::vector<Row> rows(picture.Height());
    for (int y = 0; y < picture.Height(); ++y) {
        rows[picture.Height() - 1 - y] = reinterpret_cast<Row>(picture.Row(y).data());
    }
    return rows;
}

// Both libraries leave a failed call by a long jump back to where it was entered. Each `Run` is such a place:
// it turns the jump into an exception, and its steps make no object with a destructor, which the jump would
// skip.

class PngReader {
public:
    explicit PngReader(ByteView file) : rest_(file) {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, &PngReader::Fail, &PngReader::Warn);
        if (png_) info_ = png_create_info_struct(png_);
        if (!info_) throw FormatError("not an image: there is no memory to read it");
        png_set_read_fn(png_, this, &PngReader::Read);
        // Only the chunks that make the pixels are read. Texts, colour profiles and the like cost memory, and
        // time to inflate, for nothing that is shown.
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
    ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }

    Bitmap Decode() {
        Run([&] { png_read_info(png_, info_); });
        Run([&] {
            ConvertToRgba();
            png_read_update_info(png_, info_);
        });
        const auto width = png_get_image_width(png_, info_), height = png_get_image_height(png_, info_);
        RequireTextureSize(width, height);
        if (png_get_rowbytes(png_, info_) != width * sizeof(Rgba)) {
            throw FormatError("not an image: its pixels do not convert to RGBA");
        }
        Bitmap picture = Bitmap::ForOverwrite(static_cast<int>(width), static_cast<int>(height));
        std::vector rows = TopDownRows<png_bytep>(picture);
        height_ = height;
        Run([&] { png_read_image(png_, rows.data()); });
        return picture;
    }

private:
    template <class Step>
    void Run(Step&& step) {
        if (setjmp(png_jmpbuf(png_)) != 0) {
            if (complete_) return;
            throw FormatError("not an image: {}", failure_);
        }
        step();
    }

    /// After the last row of the last pass, which libpng has then written out.
    bool AllRowsIn() const {
        constexpr png_byte kPasses = 7;
        return height_ != 0 &&
               (png_get_current_pass_number(png_) >= kPasses || png_get_current_row_number(png_) >= height_);
    }

    /// Eight bits for each of red, green, blue and opacity, whatever the file holds.
    void ConvertToRgba() {
        const png_byte type = png_get_color_type(png_, info_);
        png_set_expand(png_);
        png_set_scale_16(png_);
        if ((type & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png_);
        png_set_add_alpha(png_, 0xFF, PNG_FILLER_AFTER);
        png_set_interlace_handling(png_);
    }

    static PngReader& Of(png_structp png) { return *static_cast<PngReader*>(png_get_io_ptr(png)); }

    static void Read(png_structp png, png_bytep data, std::size_t size) {
        // With every row in, libpng would go on inflating what the compressed stream still holds, only to
        // warn that it holds too much, and a small file can hold minutes of that. The picture is whole.
        if (Of(png).AllRowsIn()) {
            Of(png).complete_ = true;
            png_longjmp(png, 1);
        }
        ByteView& rest = Of(png).rest_;
        if (rest.size() < size) png_error(png, "the file ends early");
        std::ranges::copy(rest.first(size), data);
        rest = rest.subspan(size);
    }

    [[noreturn]] static void Fail(png_structp png, png_const_charp message) {
        static_cast<PngReader*>(png_get_error_ptr(png))->failure_ = message;
        png_longjmp(png, 1);
    }

    static void Warn(png_structp, png_const_charp) {}

    ByteView rest_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    /// Zero until the rows are read.
    png_uint_32 height_ = 0;
    bool complete_ = false;
    std::string failure_;
};

/// The markers of frame headers, for each way of coding; the others of that row stand for tables.
bool IsJpegFrame(std::uint8_t code) {
    constexpr std::uint8_t kFirst = 0xC0, kLast = 0xCF, kHuffmanTables = 0xC4, kReserved = 0xC8,
                           kArithmeticTables = 0xCC;
    return code >= kFirst && code <= kLast && code != kHuffmanTables && code != kReserved &&
           code != kArithmeticTables;
}

/// What a walk over a JPEG file's segments finds without decoding any.
struct JpegOutline {
    int scans = 0;
    bool ended = false;
    /// Whether each component of the frame is in a scan of its first coefficients. libjpeg would take those
    /// of a component left out for zeros.
    bool everyComponentScanned = false;
};

/// Follows the markers from the start to the end marker. Past a segment, up to the next marker, lie its
/// compressed data, in which a marker byte is followed by a zero or stands for a restart.
JpegOutline OutlineJpeg(ByteView file) {
    constexpr std::uint8_t kMarker = 0xFF, kStuffed = 0x00, kTemporary = 0x01, kFirstRestart = 0xD0,
                           kLastRestart = 0xD7, kStartOfImage = 0xD8, kStartOfScan = 0xDA;
    JpegOutline outline;
    std::bitset<256> framed, scanned;
    std::size_t at = 0;
    while (at < file.size()) {
        if (file[at++] != kMarker) continue;
        while (at < file.size() && file[at] == kMarker) ++at;  // fill bytes
        if (at == file.size()) break;
        const std::uint8_t code = file[at++];
        if (code == kJpegEnd) {
            outline.ended = true;
            break;
        }
        const bool standalone = code == kStuffed || code == kTemporary || code == kStartOfImage ||
                                (code >= kFirstRestart && code <= kLastRestart);
        if (standalone) continue;
        if (at + 2 > file.size()) break;
        const std::size_t length = static_cast<std::size_t>(file[at]) << 8 | file[at + 1];
        const ByteView segment = file.subspan(at, std::min(length, file.size() - at));
        if (IsJpegFrame(code) && segment.size() > 7) {
            // The length, the precision, the height and the width, then three bytes for each component.
            const std::size_t end = std::min<std::size_t>(segment.size(), 8 + 3 * segment[7]);
            for (std::size_t component = 8; component < end; component += 3) framed.set(segment[component]);
        }
        if (code == kStartOfScan && segment.size() > 2) {
            // The length, then two bytes for each component, then the first coefficient.
            ++outline.scans;
            const std::size_t count = segment[2], first = 3 + 2 * count;
            if (first < segment.size() && segment[first] == 0) {
                for (std::size_t i = 0; i < count; ++i) scanned.set(segment[3 + 2 * i]);
            }
        }
        at += length;
    }
    outline.everyComponentScanned = (framed & ~scanned).none();
    return outline;
}

/// Print inks to light, in place: each ink takes its share of what the paper reflects, and black takes its
/// share of all three. Adobe's programs store every ink inverted, 255 for none.
void InksToRgba(Bitmap& picture, bool inverted) {
    const auto light = [inverted](std::uint8_t ink, std::uint8_t black) {
        const unsigned left = inverted ? ink : 255 - ink, blackLeft = inverted ? black : 255 - black;
        return static_cast<std::uint8_t>((left * blackLeft + 127) / 255);
    };
    for (Rgba& pixel : picture.Pixels()) {
        const auto [c, m, y, k] = pixel;
        pixel = {light(c, k), light(m, k), light(y, k), 255};
    }
}

class JpegReader {
public:
    JpegReader() {
        info_.err = jpeg_std_error(&errors_);
        info_.client_data = this;
        errors_.error_exit = &JpegReader::Fail;
        errors_.emit_message = &JpegReader::Notice;
        progress_.progress_monitor = &JpegReader::CountScans;
    }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;
    ~JpegReader() { jpeg_destroy_decompress(&info_); }

    Bitmap Decode(ByteView file) {
        // These are refused before the decoder takes memory for the coefficients of a progressive file, which
        // it would fill scan by scan before it found out, if it ever did.
        const JpegOutline outline = OutlineJpeg(file);
        if (!outline.ended) throw FormatError("not an image: the file ends early");
        if (outline.scans > kMostScans) throw FormatError("not an image: {}", TooManyScans());
        if (!outline.everyComponentScanned) {
            throw FormatError("not an image: a component of it is in no scan");
        }
        Run([&] {
            jpeg_create_decompress(&info_);
            info_.mem->max_memory_to_use = MostDecoderMemory();
            info_.progress = &progress_;
            jpeg_mem_src(&info_, file.data(), file.size());
            jpeg_read_header(&info_, TRUE);
        });
        // Where arithmetic-coded data end early, libjpeg makes up the rest without a warning, so a damaged
        // file of that kind cannot be told from a whole one. The usual viewers do not show such files either.
        if (info_.arith_code) throw FormatError("not an image: its data are arithmetic-coded");
        RequireTextureSize(info_.image_width, info_.image_height);
        // libjpeg turns YCCK into CMYK, which then takes the four bytes that RGBA will.
        const bool inks = info_.jpeg_color_space == JCS_CMYK || info_.jpeg_color_space == JCS_YCCK;
        info_.out_color_space = inks ? JCS_CMYK : JCS_EXT_RGBA;
        Bitmap picture =
            Bitmap::ForOverwrite(static_cast<int>(info_.image_width), static_cast<int>(info_.image_height));
        std::vector rows = TopDownRows<JSAMPROW>(picture);
        Run([&] {
            jpeg_start_decompress(&info_);
            while (info_.output_scanline < info_.output_height) {
                jpeg_read_scanlines(&info_, &rows[info_.output_scanline],
                                    info_.output_height - info_.output_scanline);
            }
            jpeg_finish_decompress(&info_);
        });
        // Adobe's marker is what says that the inks are stored inverted.
        if (inks) InksToRgba(picture, info_.saw_Adobe_marker != 0);
        return picture;
    }

private:
    /// The usual progressions take ten scans for colour and eighteen for print inks; no encoder in use writes
    /// sixty-four. Each scan visits every block of its components, so without a bound a small file of nearly
    /// empty scans would hold a core for minutes.
    static constexpr int kMostScans = 64;

    static std::string TooManyScans() { return fmt::format("it has more than {} scans", kMostScans); }

    /// A progressive or multi-scan file keeps every coefficient, two bytes a sample, until its last scan.
    /// That is the most the largest picture needs of four components at full size; the rest is tables and
    /// rows.
    static long MostDecoderMemory() {
        const long side = Texture::MaxSide();
        return 4 * 2 * side * side + (16L << 20);
    }

    template <class Step>
    void Run(Step&& step) {
        if (setjmp(exit_) != 0) throw FormatError("not an image: {}", failure_);
        step();
    }

    static JpegReader& Of(j_common_ptr info) { return *static_cast<JpegReader*>(info->client_data); }

    [[noreturn]] static void Fail(j_common_ptr info) {
        if (info->err->msg_code == JERR_NO_BACKING_STORE) {
            // What libjpeg does when its memory would go past the bound.
            Of(info).failure_ = "decoding it takes more memory than the largest picture does";
        } else {
            std::array<char, JMSG_LENGTH_MAX> message{};
            info->err->format_message(info, message.data());
            Of(info).failure_ = message.data();
        }
        std::longjmp(Of(info).exit_, 1);
    }

    /// A warning (level -1) says that the data were damaged or cut short and that libjpeg made up what it
    /// lacked, unless it concerns what no pixel depends on. The other levels only trace.
    static void Notice(j_common_ptr info, int level) {
        if (level < 0 && !IsHarmless(*info->err)) Fail(info);
    }

    static bool IsHarmless(const jpeg_error_mgr& warning) {
        switch (warning.msg_code) {
            case JWRN_JFIF_MAJOR:   // a later version of the header, which is read as the known one
            case JWRN_ADOBE_XFORM:  // an unknown colour transform, which is told by the components instead
            case JWRN_BOGUS_ICC:    // a colour profile, which is not read
                return true;
            case JWRN_EXTRANEOUS_DATA:
                // Some encoders pad the last scan's data. Anywhere else, the bytes between the data and the
                // marker are data that did not decode as they should, or a scan whose marker is damaged.
                return warning.msg_parm.i[1] == kJpegEnd;
            default: return false;
        }
    }

    /// The outline has counted the scans already; this is the bound that the decoder itself keeps to, should
    /// it ever read a file otherwise.
    static void CountScans(j_common_ptr info) {
        if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMostScans) {
            Of(info).failure_ = TooManyScans();
            std::longjmp(Of(info).exit_, 1);
        }
    }

    jpeg_decompress_struct info_{};
    jpeg_error_mgr errors_{};
    jpeg_progress_mgr progress_{};
    std::jmp_buf exit_{};
    std::string failure_;
};

}  // namespace

Bitmap DecodeImage(ByteView file) {
    if (StartsWith(file, kPngSignature)) {
        // The header chunk must come first, so the size is known before the library reads anything.
        const ByteView header = file.subspan(std::min(file.size(), kPngSignature.size()));
        if (header.size() >= 16 && StartsWith(header.subspan(4), ToBytes("IHDR"))) {
            RequireTextureSize(BigEndian32(header.subspan(8)), BigEndian32(header.subspan(12)));
        }
        return PngReader(file).Decode();
    }
    if (StartsWith(file, kJpegStart)) return JpegReader().Decode(file);
    throw FormatError("not an image: {} bytes that are neither PNG nor JPEG", file.size());
}

Bytes EncodePng(const Bitmap& picture) {
    if (picture.Pixels().empty()) throw ArgumentError("cannot encode a picture without pixels");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.Width();
    image.height = picture.Height();
    image.format = PNG_FORMAT_RGBA;
    Bytes file(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t size = file.size();
    // A negative stride tells the library that the bottom row comes first.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_write_to_memory(&image, file.data(), &size, /*convert_to_8_bit=*/0,
                                   picture.Pixels().data(), stride, nullptr)) {
        throw IoError("cannot encode a picture: {}", image.message);
    }
    file.resize(size);
    return file;
}

}  // namespace overture::engine
