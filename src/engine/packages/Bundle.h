#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/base/FileStream.h"
#include "engine/task/Task.h"

struct zip;
struct zip_stat;

namespace overture::engine {

/// An open bundle: a ZIP archive whose files are checked against their CRCs as they are read. Any thread.
///
/// An archive that is damaged or has another checksum is a `FormatError`; trouble with its file, an
/// `IoError`.
class Bundle {
public:
    /// Without one, any archive is accepted.
    using ExpectedChecksum = std::optional<std::uint32_t>;

    /// The archive begins `offset` bytes into the file.
    static std::shared_ptr<Bundle> FromFile(const Path& path, ExpectedChecksum checksum,
                                            std::uint64_t offset = 0);
    /// The bundle keeps the stream, and never asks it for more than `readSize` bytes at once.
    static std::shared_ptr<Bundle> FromStream(std::shared_ptr<FileStream> stream, ExpectedChecksum checksum,
                                              std::size_t readSize);
    /// The same on a pool thread.
    static Task<std::shared_ptr<Bundle>> FromFileAsync(Path path, ExpectedChecksum checksum,
                                                       std::uint64_t offset = 0);
    static Task<std::shared_ptr<Bundle>> FromStreamAsync(std::shared_ptr<FileStream> stream,
                                                         ExpectedChecksum checksum, std::size_t readSize);

    Bundle(std::shared_ptr<FileStream> stream, ExpectedChecksum checksum, std::uint64_t offset,
           std::size_t readSize);
    ~Bundle();

    /// A CRC-32 over the names and the CRCs of the files, and so over all the content.
    std::uint32_t Checksum() const;

    /// Both throw `FormatError` for a file that the bundle lacks.
    std::uint64_t SizeOf(const std::string& path) const;
    Bytes Read(const std::string& path) const;

private:
    class Source;
    struct Discard {
        void operator()(zip* archive) const;
    };

    /// What the directory says of the file, once its sizes are known to be possible. The caller holds the
    /// lock.
    zip_stat StatOf(const std::string& path) const;
    Bytes ReadStored(const std::string& path, std::uint64_t size, std::uint32_t flags) const;
    /// Throws what the stream has thrown beneath the ZIP library, or else a `FormatError`.
    [[noreturn]] void ThrowDamaged(std::string_view reason) const;

    mutable std::mutex mutex_;
    std::unique_ptr<Source> source_;
    std::unique_ptr<zip, Discard> archive_;
};

}  // namespace overture::engine
