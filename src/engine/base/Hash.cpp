#include "engine/base/Hash.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include "engine/base/Error.h"
#include "engine/base/Files.h"

namespace overture::engine {
namespace {

constexpr std::size_t kFilePiece = 64 << 10;

void Check(bool succeeded) {
    if (!succeeded) throw InvalidOperationError("the hash function is not available");
}

/// Looked up once, since a hasher that names its function by the old constants looks it up anew among the
/// providers, under their lock, each time it starts: a cost for each of thousands of downloaded files.
const EVP_MD* Algorithm(HashKind kind) {
    static EVP_MD* const md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return kind == HashKind::Md5 ? md5 : sha256;
}

}  // namespace

void Hasher::FreeContext::operator()(void* context) const {
    EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(context));
}

Hasher::Hasher(HashKind kind) : context_(EVP_MD_CTX_new()) {
    auto* context = static_cast<EVP_MD_CTX*>(context_.get());
    const EVP_MD* algorithm = Algorithm(kind);
    Check(context && algorithm && EVP_DigestInit_ex2(context, algorithm, nullptr));
}

void Hasher::Add(ByteView bytes) {
    Check(EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(context_.get()), bytes.data(), bytes.size()));
}

std::uint64_t Hasher::AddFile(const FileDescriptor& file) {
    Bytes buffer(kFilePiece);
    std::uint64_t size = 0;
    while (const std::size_t count = file.ReadAt(size, buffer)) {
        Add(ByteView(buffer).first(count));
        size += count;
    }
    return size;
}

Bytes Hasher::Finish() {
    auto* context = static_cast<EVP_MD_CTX*>(context_.get());
    Bytes digest(EVP_MD_CTX_get_size(context));
    Check(EVP_DigestFinal_ex(context, digest.data(), nullptr) &&
          EVP_DigestInit_ex2(context, nullptr, nullptr));
    return digest;
}

Bytes Hash(HashKind kind, ByteView bytes) {
    Hasher hasher(kind);
    hasher.Add(bytes);
    return hasher.Finish();
}

std::string ToHex(ByteView bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

}  // namespace overture::engine
