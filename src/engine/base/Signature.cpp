/*
 * Makes Ed25519 keys, signs and checks signatures through OpenSSL's EVP interface. Keys cross the
 * boundary as PEM text: each call to `Sign` or `IsSignedBy` parses its key anew, so nothing is
 * shared between calls. OpenSSL objects are held by `Owned`, which frees them on every path,
 * exceptions included.
 */
#include "engine/base/Signature.h"

#include <memory>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include "engine/base/Error.h"

namespace overture::engine {
namespace {

// One deleter for all three types; the overload picks the matching OpenSSL function.
struct Free {
    void operator()(BIO* buffer) const { BIO_free(buffer); }
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
template <class T>
using Owned = std::unique_ptr<T, Free>;

void Require(bool succeeded, std::string_view action) {
    if (succeeded) return;
    // OpenSSL queues its errors per thread. Left there, they could be taken for the failure of a
    // later, unrelated call.
    ERR_clear_error();
    throw Error("cannot {}", action);
}

/// Without this, an enciphered key would make the library ask for its password on the terminal.
int NoPassword(char* /*buffer*/, int /*size*/, int /*writing*/, void* /*context*/) {
    return -1;
}

// Reading private and public keys takes functions of the same signature, so `read` accepts either.
// The buffer refers to the caller's text without copying it.
Owned<EVP_PKEY> ReadKey(std::string_view pem, decltype(&PEM_read_bio_PUBKEY) read, std::string_view kind) {
    const Owned<BIO> buffer(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    Owned<EVP_PKEY> key(buffer ? read(buffer.get(), nullptr, NoPassword, nullptr) : nullptr);
    // PEM can hold other kinds of key, such as RSA, which parse well and are turned away only by
    // this check.
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) {
        ERR_clear_error();
        throw FormatError("not an Ed25519 {} key in PEM form", kind);
    }
    return key;
}

std::string WriteKey(const auto& write) {
    const Owned<BIO> buffer(BIO_new(BIO_s_mem()));
    Require(buffer && write(buffer.get()) == 1, "write a key");
    char* text = nullptr;
    // The text still belongs to the buffer, so the return copies it before the buffer is freed.
    const long size = BIO_get_mem_data(buffer.get(), &text);
    return {text, static_cast<std::size_t>(size)};
}

}  // namespace

KeyPair KeyPair::Generate() {
    const Owned<EVP_PKEY> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
    Require(key != nullptr, "generate a key");
    return {
        .privateKey = WriteKey([&](BIO* out) {
            // With no cipher given, the private key is written unenciphered.
            return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        }),
        .publicKey = WriteKey([&](BIO* out) { return PEM_write_bio_PUBKEY(out, key.get()); }),
    };
}

Bytes Sign(std::string_view privateKey, ByteView message) {
    const Owned<EVP_PKEY> key = ReadKey(privateKey, PEM_read_bio_PrivateKey, "private");
    const Owned<EVP_MD_CTX> context(EVP_MD_CTX_new());
    Bytes signature(kSignatureSize);
    std::size_t size = signature.size();
    // The digest is null because Ed25519 does its own hashing, and it takes the whole message in
    // one call.
    Require(context && EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
                EVP_DigestSign(context.get(), signature.data(), &size, message.data(), message.size()) == 1,
            "sign");
    return signature;
}

bool IsSignedBy(std::string_view publicKey, ByteView message, ByteView signature) {
    const Owned<EVP_PKEY> key = ReadKey(publicKey, PEM_read_bio_PUBKEY, "public");
    const Owned<EVP_MD_CTX> context(EVP_MD_CTX_new());
    Require(context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1,
            "check a signature");
    // The result is 1 for a match, and 0 or negative for a mismatch or an error. A signature of
    // the wrong length thus counts as no match and does not throw, unlike a malformed key.
    const int verdict =
        EVP_DigestVerify(context.get(), signature.data(), signature.size(), message.data(), message.size());
    ERR_clear_error();
    return verdict == 1;
}

}  // namespace overture::engine
