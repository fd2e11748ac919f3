/*
 * Opens a ZIP archive that lies in a stream and reads its files whole, checking sizes and CRCs.
 * The ZIP library pulls its bytes through `Source`, which keeps what the stream throws until
 * `ThrowDamaged` can throw it again outside the library. The archive and its source share a
 * position and error state, so the public reading methods hold the mutex throughout, and the
 * private helpers rely on that. `StatOf` comes before a read, because its sizes decide how much
 * memory is taken.
 */
#include "engine/packages/Bundle.h"

#include <algorithm>
#include <exception>
#include <new>

#include <zip.h>
#include <zlib.h>

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"
#include "engine/task/ThreadPool.h"

namespace overture::engine {
namespace {

constexpr std::size_t kFileReadSize = 1 << 20;
/// No deflated data grows by more than this when it is unpacked.
constexpr std::uint64_t kLargestExpansion = 1032;

/// Whether the sizes that the directory gives could be those of a file in an archive of that size. A
/// damaged directory must not make a reader take more memory than the file could need.
bool IsPossible(const zip_stat_t& file, std::uint64_t archiveSize) {
    // The packed bytes lie within the archive, so they cannot outnumber it.
    if (file.comp_size > archiveSize) return false;
    switch (file.comp_method) {
        case ZIP_CM_STORE: return file.size <= file.comp_size;
        // Dividing avoids the overflow that a multiplication could cause. It rounds down, so the
        // limit is slightly generous: 10 packed bytes allow up to 11351 unpacked.
        case ZIP_CM_DEFLATE: return file.size / kLargestExpansion <= file.comp_size;
        // Other methods get a looser limit, measured against the whole archive instead of the
        // packed size.
        default: return file.size / kLargestExpansion <= archiveSize;
    }
}

/// Whether the raw deflated data ends just where it fills the content.
bool Inflate(ByteView packed, std::span<std::uint8_t> content) {
    z_stream stream{};
    // Negative window bits mean raw deflate data without a zlib header or trailer, which is how
    // ZIP stores it.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) throw std::bad_alloc();
    const ScopeExit end([&] { inflateEnd(&stream); });
    std::size_t in = 0, out = 0;
    // zlib refuses to write to no memory, even nothing.
    std::uint8_t none = 0;
    int result = Z_OK;
    // Either side may be larger than zlib takes in one call; it answers an error once it cannot go on.
    while (result == Z_OK) {
        stream.next_in = const_cast<std::uint8_t*>(packed.data() + in);
        // Of 5 GiB, the first call is offered 4294967295 bytes, and later calls get what is left.
        stream.avail_in = static_cast<uInt>(std::min<std::size_t>(packed.size() - in, UINT32_MAX));
        stream.next_out = content.empty() ? &none : content.data() + out;
        stream.avail_out = static_cast<uInt>(std::min<std::size_t>(content.size() - out, UINT32_MAX));
        // zlib counts both fields down, so the differences are what this call has read and
        // written.
        const uInt inBefore = stream.avail_in, outBefore = stream.avail_out;
        result = inflate(&stream, Z_NO_FLUSH);
        in += inBefore - stream.avail_in;
        out += outBefore - stream.avail_out;
    }
    // Both conditions count. If 100 bytes are expected, data that unpacks to 80 ends too early,
    // and data that unpacks to 120 runs out of room before its end.
    return result == Z_STREAM_END && out == content.size();
}

}  // namespace

/// Presents a stream, from an offset on, to the ZIP library.
class Bundle::Source {
public:
    Source(std::shared_ptr<FileStream> stream, std::uint64_t offset, std::size_t readSize)
        : stream_(std::move(stream)), offset_(offset), readSize_(readSize) {
        if (!stream_) throw NullValueError("a bundle needs a stream");
        // With 0, `Read` would ask for nothing, get nothing and take that for the end of the
        // stream.
        if (readSize_ == 0) throw ArgumentError("a bundle cannot be read 0 bytes at a time");
        const std::uint64_t whole = stream_->Length();
        // An offset beyond the end gives an empty archive instead of wrapping around: 1000 bytes
        // from 200 on leave 800, from 1200 on 0.
        length_ = whole - std::min(offset_, whole);
    }

    // The library calls this through a C function pointer, and an exception must not pass through
    // its frames. It is kept in `failure_`, and the library sees only a read error.
    static zip_int64_t Serve(void* source, void* data, zip_uint64_t size, zip_source_cmd_t command) {
        Source& self = *static_cast<Source*>(source);
        try {
            return self.Execute(command, data, size);
        } catch (...) {
            self.failure_ = std::current_exception();
            self.error_.zip_err = ZIP_ER_READ;
            return -1;
        }
    }

    std::uint64_t Length() const { return length_; }

    void RethrowFailure() {
        // Cleared as it is thrown, so that a later, unrelated error is not reported as this one.
        if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    }

private:
    zip_int64_t Execute(zip_source_cmd_t command, void* data, zip_uint64_t size) {
        switch (command) {
            case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_SEEKABLE;
            // The library may open the source repeatedly, and each time it reads from the start.
            case ZIP_SOURCE_OPEN: position_ = 0; return 0;
            case ZIP_SOURCE_READ: return Read({static_cast<std::uint8_t*>(data), size});
            case ZIP_SOURCE_SEEK:
                // Works out positions relative to the start, the current position or the end, and
                // gives a negative result with `error_` set when the target lies outside the
                // archive.
                return Seek(zip_source_seek_compute_offset(position_, length_, data, size, &error_));
            case ZIP_SOURCE_TELL: return static_cast<zip_int64_t>(position_);
            case ZIP_SOURCE_STAT: return Describe(*static_cast<zip_stat_t*>(data));
            case ZIP_SOURCE_ERROR: return zip_error_to_data(&error_, data, size);
            // Closing and freeing need no work, because the bundle owns this object and not the
            // library.
            default: return 0;
        }
    }

    zip_int64_t Read(std::span<std::uint8_t> buffer) {
        // Set before each read, since the stream keeps a position of its own that others may have
        // moved.
        stream_->SetPosition(offset_ + position_);
        std::size_t filled = 0;
        // A stream may return less than it was asked for, so only 0 counts as the end. With pieces
        // of 1 MiB, a buffer of 2.5 MiB takes at least three reads.
        while (filled < buffer.size()) {
            const std::size_t read =
                stream_->Read(buffer, filled, std::min(readSize_, buffer.size() - filled));
            if (read == 0) break;
            filled += read;
        }
        // Moved on only at the end, so a read that throws leaves the position where it was.
        position_ += filled;
        return static_cast<zip_int64_t>(filled);
    }

    zip_int64_t Seek(zip_int64_t position) {
        if (position < 0) return -1;
        position_ = static_cast<std::uint64_t>(position);
        return 0;
    }

    zip_int64_t Describe(zip_stat_t& status) const {
        zip_stat_init(&status);
        status.size = length_;
        // Only the size is marked as known; the library ignores the other fields.
        status.valid = ZIP_STAT_SIZE;
        return sizeof status;
    }

    std::shared_ptr<FileStream> stream_;
    std::uint64_t offset_;
    std::size_t readSize_;
    std::uint64_t length_ = 0;
    // Counted from the start of the archive, not of the stream; `offset_` is added only when
    // reading.
    std::uint64_t position_ = 0;
    zip_error_t error_{};
    std::exception_ptr failure_;
};

std::shared_ptr<Bundle> Bundle::FromFile(const Path& path, ExpectedChecksum checksum, std::uint64_t offset) {
    auto stream = std::make_shared<FileStream>(path, FileMode::Open, FileAccess::Read);
    return std::make_shared<Bundle>(std::move(stream), checksum, offset, kFileReadSize);
}

std::shared_ptr<Bundle> Bundle::FromStream(std::shared_ptr<FileStream> stream, ExpectedChecksum checksum,
                                           std::size_t readSize) {
    return std::make_shared<Bundle>(std::move(stream), checksum, 0, readSize);
}

Task<std::shared_ptr<Bundle>> Bundle::FromFileAsync(Path path, ExpectedChecksum checksum,
                                                    std::uint64_t offset) {
    // The job captures copies, so the caller's arguments may be gone by the time it runs.
    return ThreadPool::Run([=] { return FromFile(path, checksum, offset); });
}

Task<std::shared_ptr<Bundle>> Bundle::FromStreamAsync(std::shared_ptr<FileStream> stream,
                                                      ExpectedChecksum checksum, std::size_t readSize) {
    return ThreadPool::Run([=] { return FromStream(stream, checksum, readSize); });
}

Bundle::Bundle(std::shared_ptr<FileStream> stream, ExpectedChecksum checksum, std::uint64_t offset,
               std::size_t readSize)
    : source_(std::make_unique<Source>(std::move(stream), offset, readSize)) {
    zip_error_t error;
    zip_error_init(&error);
    const ScopeExit freeError([&] { zip_error_fini(&error); });

    zip_source_t* source = zip_source_function_create(&Source::Serve, source_.get(), &error);
    if (source) archive_.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!archive_) {
        // A failed opening leaves the source with the caller, while a successful one gives it to
        // the archive. Freeing null does nothing.
        zip_source_free(source);
        ThrowDamaged(zip_error_strerror(&error));
    }
    // `Checksum` takes the lock itself, so it must not be held here. It reads the directory alone,
    // which keeps this check cheap even for a large archive.
    if (checksum && *checksum != Checksum()) ThrowDamaged("its content has another checksum");
}

// Defined here, where `Source` is a complete type, as its `unique_ptr` needs.
Bundle::~Bundle() = default;

void Bundle::Discard::operator()(zip* archive) const {
    // Closes the archive without writing anything. This can still call `Source::Serve`, so
    // `source_` is declared before `archive_` and outlives it.
    zip_discard(archive);
}

std::uint32_t Bundle::Checksum() const {
    const std::scoped_lock lock(mutex_);
    uLong checksum = 0;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive_.get(), 0); ++index) {
        zip_stat_t file;
        if (zip_stat_index(archive_.get(), index, 0, &file) != 0) ThrowDamaged(zip_strerror(archive_.get()));
        // One line for each entry, such as "a.txt 0000beef". Its form and the order of the entries
        // both go into the result, so changing either makes expected checksums fail.
        const std::string line = fmt::format("{} {:08x}\n", file.name, file.crc);
        checksum = crc32_z(checksum, AsBytes(line).data(), line.size());
    }
    return static_cast<std::uint32_t>(checksum);
}

zip_stat_t Bundle::StatOf(const std::string& path) const {
    zip_stat_t file;
    if (zip_stat(archive_.get(), path.c_str(), 0, &file) != 0) ThrowDamaged("it lacks " + path);
    if (!IsPossible(file, source_->Length())) ThrowDamaged(path + " has an impossible size");
    return file;
}

std::uint64_t Bundle::SizeOf(const std::string& path) const {
    const std::scoped_lock lock(mutex_);
    return StatOf(path).size;
}

Bytes Bundle::Read(const std::string& path) const {
    const std::scoped_lock lock(mutex_);
    const zip_stat_t file = StatOf(path);
    // Unpacked in one piece, the content costs two thirds of the time that the library's pieces take.
    if (file.comp_method == ZIP_CM_DEFLATE) {
        // Fetched still packed, which bypasses the library's own CRC check; the comparison below
        // takes its place.
        const Bytes packed = ReadStored(path, file.comp_size, ZIP_FL_COMPRESSED);
        Bytes content(file.size);
        if (!Inflate(packed, content) || crc32_z(0, content.data(), content.size()) != file.crc)
            ThrowDamaged(path + " is not what was stored");
        return content;
    }
    return ReadStored(path, file.size, 0);
}

Bytes Bundle::ReadStored(const std::string& path, std::uint64_t size, std::uint32_t flags) const {
    zip_file_t* file = zip_fopen(archive_.get(), path.c_str(), flags);
    if (!file) ThrowDamaged(zip_strerror(archive_.get()));
    const ScopeExit close([&] { zip_fclose(file); });

    // The library compares the CRC only when it is asked for more than there is.
    Bytes content(size);
    std::uint8_t beyond = 0;
    // The first read must give exactly the expected size. The second must give 0: 1 would mean
    // more content than the directory states, and a negative result an error such as a wrong CRC.
    if (zip_fread(file, content.data(), size) != static_cast<zip_int64_t>(size) ||
        zip_fread(file, &beyond, 1) != 0) {
        ThrowDamaged(path + " is not what was stored");
    }
    return content;
}

void Bundle::ThrowDamaged(std::string_view reason) const {
    source_->RethrowFailure();
    throw FormatError("the bundle is damaged: {}", reason);
}

}  // namespace overture::engine
