#pragma once

#include <string>
#include <string_view>

#include "engine/base/Bytes.h"

// Ed25519, for any thread. Keys are PEM texts; one that is malformed or of another kind is a `FormatError`.

namespace overture::engine {

struct KeyPair {
    std::string privateKey;
    std::string publicKey;

    static KeyPair Generate();
};

constexpr std::size_t kSignatureSize = 64;

/// `kSignatureSize` bytes, and the same ones whenever key and message are the same.
Bytes Sign(std::string_view privateKey, ByteView message);
bool IsSignedBy(std::string_view publicKey, ByteView message, ByteView signature);

}  // namespace overture::engine
