#pragma once

#include <cstdint>

#include "engine/base/Hash.h"
#include "engine/net/HttpMessage.h"
#include "engine/packages/BundleCache.h"

namespace overture::engine {

/// A bundle on its way into the cache, hashed as it is written. One thread at a time.
///
/// Every operation throws `IoError`, and the object is then of no more use. Its file is left fit for the
/// next try: as it is if its bytes may be good, and empty if they are known to be bad.
class PartialBundle {
public:
    /// Keeps and hashes the first `resumePoint` bytes of an earlier try, which takes a while if they are
    /// many. A download from the start opens its file only when the first bytes are written, so that it
    /// costs nothing where it is made. The cache and the bundle must outlive this.
    PartialBundle(BundleCache& cache, const BundleInfo& bundle, std::int64_t resumePoint);

    std::int64_t Size() const { return size_; }

    /// Makes ready for the body of this answer, or refuses it.
    void Expect(const HttpHead& head);
    void Append(ByteView piece);
    /// Moves the file into the cache if its size and hash are those of the manifest.
    void Finish();

private:
    /// Opens the file, which keeps its first `size` bytes.
    void Open(std::int64_t size);
    void Truncate(std::int64_t size);
    void Clear();

    BundleCache& cache_;
    const BundleInfo& bundle_;
    FileDescriptor file_;
    Hasher hasher_{HashKind::Sha256};
    std::int64_t size_ = 0;
};

}  // namespace overture::engine
