/*
 * Enciphers and deciphers whole buffers with AES-256 through OpenSSL, but does the padding itself.
 * Encrypt pads a copy of its input and transforms it in place; Decrypt transforms a copy and then
 * strips the padding. Each call makes its own cipher context and starts from the stored key and
 * vector, so calls share no changing state.
 */
#include "engine/base/Aes.h"

#include <algorithm>
#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace overture::engine {
namespace {

// A multiple of the block size, so no block is split between updates, and small enough for
// OpenSSL's int lengths.
constexpr std::size_t kChunkSize = 1 << 20;

const EVP_CIPHER* CipherFor(CipherMode mode) {
    switch (mode) {
        case CipherMode::Cbc: return EVP_aes_256_cbc();
        case CipherMode::Ecb: return EVP_aes_256_ecb();
        case CipherMode::Ofb: return EVP_aes_256_ofb();
        case CipherMode::Cfb: return EVP_aes_256_cfb128();
        default: return nullptr;
    }
}

void Check(int status) {
    if (status != 1) throw CipherError("the cipher library failed");
}

/// Whether the padding's last byte gives its length.
bool IsCounted(PaddingMode padding) {
    return padding != PaddingMode::None && padding != PaddingMode::Zeros;
}

// OpenSSL knows only PKCS7, and only for CBC and ECB.
void Pad(Bytes& data, PaddingMode padding) {
    // From 1 to 16: 13 bytes need 3, while 16 bytes need a whole further block, so that a counted
    // padding is there to be removed. Zeros turns that 16 into 0 and adds nothing.
    const std::uint8_t count = Aes::kBlockSize - data.size() % Aes::kBlockSize;
    if (padding == PaddingMode::Zeros) data.resize(data.size() + count % Aes::kBlockSize);
    if (!IsCounted(padding)) return;

    data.insert(data.end(), count, padding == PaddingMode::Pkcs7 ? count : 0);
    if (padding == PaddingMode::Iso10126) Check(RAND_bytes(&data[data.size() - count], count));
    // The count replaces the last filler byte, random or zero.
    data.back() = count;
}

bool HasValidPadding(ByteView data, PaddingMode padding) {
    if (data.empty() || data.size() % Aes::kBlockSize != 0) return false;
    const std::uint8_t count = data.back();
    if (count == 0 || count > Aes::kBlockSize) return false;

    const std::uint8_t filler = padding == PaddingMode::Pkcs7 ? count : 0;
    // The last byte is the count itself, so only those before it are compared: a count of 3 leaves
    // 2 fillers. ISO 10126 fills at random, which leaves nothing to compare.
    return padding == PaddingMode::Iso10126 ||
           std::ranges::count(data.last(count).first(count - 1), filler) == count - 1;
}

void Unpad(Bytes& data, PaddingMode padding) {
    if (!IsCounted(padding)) return;
    if (!HasValidPadding(data, padding)) throw CipherError("bad padding: wrong key, or damaged data");
    data.resize(data.size() - data.back());
}

}  // namespace

Aes::Aes(const Key& key, const Vector& vector, CipherMode mode, PaddingMode padding)
    : key_(key), vector_(vector), mode_(mode), padding_(padding) {
    // Refusing the mode here means TransformInPlace never gets a null cipher.
    if (!CipherFor(mode)) throw ArgumentError("unsupported cipher mode: AES runs in CBC, ECB, OFB or CFB");
    if (padding < PaddingMode::None || padding > PaddingMode::Iso10126) {
        throw ArgumentError("unsupported padding mode");
    }
}

Bytes Aes::Encrypt(ByteView plain) const {
    Bytes data;
    data.reserve(plain.size() + kBlockSize);
    data.assign(plain.begin(), plain.end());
    Pad(data, padding_);
    TransformInPlace(data, Direction::Encrypt);
    return data;
}

Bytes Aes::Decrypt(ByteView cipher) const {
    Bytes data(cipher.begin(), cipher.end());
    TransformInPlace(data, Direction::Decrypt);
    Unpad(data, padding_);
    return data;
}

void Aes::TransformInPlace(Bytes& data, Direction direction) const {
    const EVP_CIPHER* cipher = CipherFor(mode_);
    // OFB and CFB have a block size of 1 here, so every length passes. CBC and ECB have 16, so 20
    // unpadded bytes are refused.
    if (data.size() % EVP_CIPHER_get_block_size(cipher) != 0) {
        throw CipherError("{} bytes are no whole number of cipher blocks", data.size());
    }

    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  &EVP_CIPHER_CTX_free);
    Check(context != nullptr);
    Check(
        EVP_CipherInit(context.get(), cipher, key_.data(), vector_.data(), direction == Direction::Encrypt));
    // Set after EVP_CipherInit, which resets the context. With OpenSSL's padding off, whole blocks
    // come out in full from each update and no final call is needed.
    Check(EVP_CIPHER_CTX_set_padding(context.get(), 0));
    for (std::size_t offset = 0; offset < data.size(); offset += kChunkSize) {
        int length = static_cast<int>(std::min(kChunkSize, data.size() - offset));
        Check(EVP_CipherUpdate(context.get(), &data[offset], &length, &data[offset], length));
    }
}

}  // namespace overture::engine
