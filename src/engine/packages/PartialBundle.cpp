#include "engine/packages/PartialBundle.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/base/Error.h"

namespace overture::engine {
namespace {

constexpr int kPartialContent = 206;
constexpr int kRangeNotSatisfiable = 416;

}  // namespace

PartialBundle::PartialBundle(BundleCache& cache, const BundleInfo& bundle, std::int64_t resumePoint)
    : cache_(cache), bundle_(bundle) {
    if (resumePoint == 0) return;
    Open(resumePoint);
    size_ = static_cast<std::int64_t>(hasher_.AddFile(file_));
}

void PartialBundle::Open(std::int64_t size) {
    CreateFolder(cache_.Folder());
    file_ = FileDescriptor(cache_.PartialPathOf(bundle_), O_RDWR | O_CREAT | O_APPEND);
    // What is hashed is what is written, not what the file holds, so there must be no second writer.
    if (flock(file_.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        file_ = {};
        throw IoError("another process is downloading the same file");
    }
    if (file_.Size() > static_cast<std::uint64_t>(size)) Truncate(size);
}

void PartialBundle::Expect(const HttpHead& head) {
    if (head.status == kRangeNotSatisfiable) Clear();
    if (!head.HasSuccessStatus()) throw IoError("HTTP {} {}", head.status, HttpStatusName(head.status));

    // Checked before anything is written, so that the log-in page of a hotel's network costs no progress.
    if (head.contentLength) {
        const std::uint64_t end = head.bodyOffset + *head.contentLength;
        const auto size = static_cast<std::uint64_t>(bundle_.size);
        if (end > size || (end < size && head.status != kPartialContent)) {
            throw IoError("the server has {} bytes where the manifest says {}", end, size);
        }
    }

    if (head.bodyOffset == static_cast<std::uint64_t>(size_)) return;
    Clear();
    if (head.bodyOffset != 0) throw IoError("the server sent another range than the one asked for");
}

void PartialBundle::Append(ByteView piece) {
    if (std::ssize(piece) > bundle_.size - size_) {
        Clear();
        throw IoError("the server sent more than the {} bytes that the manifest says", bundle_.size);
    }
    if (!file_) Open(0);
    file_.Write(piece);
    hasher_.Add(piece);
    size_ += std::ssize(piece);
}

void PartialBundle::Finish() {
    if (size_ < bundle_.size) throw IoError("only {} of {} bytes have arrived", size_, bundle_.size);
    if (!file_) Open(0);
    if (ToHex(hasher_.Finish()) != bundle_.hash) {
        Clear();
        throw IoError("its hash is not the one in the manifest");
    }
    cache_.Admit(bundle_);
}

void PartialBundle::Truncate(std::int64_t size) {
    if (ftruncate(file_.Get(), size) != 0)
        ThrowSystemError("shorten", cache_.PartialPathOf(bundle_).string());
}

void PartialBundle::Clear() {
    // A file that is not open yet is emptied when it opens.
    if (file_) Truncate(0);
    hasher_ = Hasher(HashKind::Sha256);
    size_ = 0;
}

}  // namespace overture::engine
