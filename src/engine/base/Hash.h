#pragma once

#include <memory>
#include <string>

#include "engine/base/Bytes.h"

namespace overture::engine {

class FileDescriptor;

enum class HashKind { Md5, Sha256 };

/// Hashes data that arrives in pieces. One thread at a time.
class Hasher {
public:
    explicit Hasher(HashKind kind);

    void Add(ByteView bytes);
    /// Adds the whole file, a piece at a time, and says how long it was. Throws `IoError`.
    std::uint64_t AddFile(const FileDescriptor& file);
    /// The digest of all that was added. The hasher then starts anew.
    Bytes Finish();

private:
    struct FreeContext {
        void operator()(void* context) const;
    };
    std::unique_ptr<void, FreeContext> context_;
};

Bytes Hash(HashKind kind, ByteView bytes);

/// Two lower-case digits a byte.
std::string ToHex(ByteView bytes);

}  // namespace overture::engine
