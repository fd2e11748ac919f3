/*
 * Packs files into a ZIP archive, copies that into a disguised file and names the result once its
 * hash is known. `WriteBundle` leads the steps: `WriteArchive` adds the files with fixed dates and
 * attributes, the checksum is read from the plain archive, and `CopyDisguised` writes the file
 * that is hashed and renamed. Errors leave as exceptions, and the temporary files are removed
 * either way.
 */
#include "engine/packages/BundleWriter.h"

#include <algorithm>
#include <array>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include "engine/base/Error.h"
#include "engine/base/Hash.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Strings.h"
#include "engine/packages/Bundle.h"

namespace overture::engine {
namespace {

/// 1 January 1980, the earliest date that a ZIP archive can state.
constexpr zip_uint16_t kFixedDate = (1 << 5) | 1;
// ZIP keeps the Unix mode in the upper 16 bits. One mode for all files keeps the source's
// permissions out of the hash.
constexpr zip_uint32_t kFixedAttributes = (S_IFREG | 0644U) << 16;
constexpr zip_uint32_t kDeflateLevel = 6;
constexpr std::size_t kCopySize = 1 << 20;

bool IsCompressedAlready(const Path& file) {
    constexpr std::array kExtensions{".png", ".jpg", ".jpeg", ".webp", ".mp3",
                                     ".ogg", ".mp4", ".webm", ".zip"};
    return std::ranges::count(kExtensions, ToLower(file.extension().string())) > 0;
}

bool AddFile(zip_t* archive, const std::string& name, const Path& file) {
    zip_source_t* source = zip_source_file(archive, file.c_str(), 0, 0);
    const zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
        // The archive owns the source only once `zip_file_add` has succeeded; until then it must
        // be freed here. Null is allowed.
        zip_source_free(source);
        return false;
    }
    const zip_int32_t method = IsCompressedAlready(file) ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    return zip_set_file_compression(archive, index, method, kDeflateLevel) == 0 &&
           zip_file_set_dostime(archive, index, 0, kFixedDate, 0) == 0 &&
           zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, kFixedAttributes) == 0;
}

void WriteArchive(const BundleInfo& bundle, const Path& content, const Path& target) {
    zip_t* archive = zip_open(target.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    if (!archive) ThrowSystemError("create", target.string());

    const auto add = [&](const std::string& file) { return AddFile(archive, file, content / file); };
    // Files are added in the order of `bundle.files`, so another order gives another hash. libzip
    // reads their content only in `zip_close`, which frees the archive if it succeeds.
    if (std::ranges::all_of(bundle.files, add) && zip_close(archive) == 0) return;

    // After a failure the archive is still open. It is discarded when the scope ends, after the
    // message has been built from its error text.
    const ScopeExit discard([&] { zip_discard(archive); });
    throw IoError("cannot pack {}: {}", (content / bundle.name).string(), zip_strerror(archive));
}

void CopyDisguised(const Path& archive, const Path& target, BundleDisguise disguise) {
    const FileDescriptor from(archive, O_RDONLY);
    const FileDescriptor to(target, O_WRONLY | O_CREAT | O_TRUNC);
    to.Write(Bytes(disguise.offset));

    Bytes buffer(std::min<std::uint64_t>(kCopySize, from.Size()));
    std::uint64_t position = 0;
    while (const std::size_t count = from.ReadAt(position, buffer)) {
        // The last read may fill only part of the buffer; the stale rest is changed too, but only
        // `count` bytes are written. With offset 3 and key 0x5A, a first byte of 0x50 lands at
        // position 3 as 0x0A.
        for (std::uint8_t& byte : buffer) byte ^= disguise.xorKey;
        to.Write(ByteView(buffer).first(count));
        position += count;
    }
}

}  // namespace

void WriteBundle(BundleInfo& bundle, const Path& content, const Path& out, BundleDisguise disguise) {
    // The folder may be in service, so nothing gets its final name before it is whole.
    const Path archive = out / fmt::format(".{}.zip", getpid());
    const Path finished = out / fmt::format(".{}.finished", getpid());
    // After a successful rename the second name no longer exists, and its `unlink` fails without
    // effect.
    const ScopeExit tidy([&] {
        unlink(archive.c_str());
        unlink(finished.c_str());
    });

    WriteArchive(bundle, content, archive);
    bundle.checksum = Bundle::FromFile(archive, std::nullopt)->Checksum();
    CopyDisguised(archive, finished, disguise);

    Hasher hasher(HashKind::Sha256);
    // Size and hash describe the disguised file, as it will be downloaded: an archive of 1000
    // bytes with offset 16 has size 1016.
    bundle.size = static_cast<std::int64_t>(hasher.AddFile(FileDescriptor(finished, O_RDONLY)));
    bundle.hash = ToHex(hasher.Finish());
    RenameFile(finished, out / bundle.FileName());
}

}  // namespace overture::engine
