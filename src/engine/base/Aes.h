#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/base/Bytes.h"
#include "engine/base/Error.h"

namespace overture::engine {

/// CFB feeds back whole blocks. CTS is not supported.
enum class CipherMode { Cbc, Ecb, Ofb, Cfb, Cts };

/// How the last block is filled. Zeros cannot be told from data, so deciphering leaves them in.
enum class PaddingMode { None, Pkcs7, Zeros, AnsiX923, Iso10126 };

// clang-format off
class CipherError : public Error { public: using Error::Error; };
// clang-format on

/// AES-256 under one key and vector. Any thread.
class Aes {
public:
    static constexpr std::size_t kBlockSize = 16;
    using Key = std::array<std::uint8_t, 32>;
    using Vector = std::array<std::uint8_t, kBlockSize>;

    /// Throws `ArgumentError` for a mode or a padding that is not supported.
    Aes(const Key& key, const Vector& vector, CipherMode mode, PaddingMode padding);

    /// Throws `CipherError` when CBC or ECB is left with part of a block.
    Bytes Encrypt(ByteView plain) const;
    /// Throws `CipherError` for part of a block too, and for padding that does not check out.
    Bytes Decrypt(ByteView cipher) const;

private:
    enum class Direction { Decrypt, Encrypt };

    void TransformInPlace(Bytes& data, Direction direction) const;

    Key key_;
    Vector vector_;
    CipherMode mode_;
    PaddingMode padding_;
};

}  // namespace overture::engine

namespace overture {
using engine::CipherMode, engine::PaddingMode;
}
