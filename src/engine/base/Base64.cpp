/*
 * Converts bytes to Base64 and back with OpenSSL's block functions, sizing the buffers and
 * checking lengths and padding around them.
 */
#include "engine/base/Base64.h"

#include <utility>

#include <openssl/evp.h>

#include "engine/base/Error.h"

namespace overture::engine {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

void RequireCodableLength(std::size_t digits) {
    if (!std::in_range<int>(digits)) throw OverflowError("too much data for Base64");
}

}  // namespace

std::string ToBase64(ByteView bytes) {
    // Every group of three bytes, even a partial one, takes four digits: 4 bytes give 6 / 3 * 4 =
    // 8.
    const std::size_t length = (bytes.size() + 2) / 3 * 4;
    RequireCodableLength(length);
    std::string text(length, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                    static_cast<int>(bytes.size()));
    return text;
}

Bytes FromBase64(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    RequireCodableLength(digits.size());

    // OpenSSL takes "=" for a zero wherever it stands, so the form is checked here.
    const std::size_t padding = digits.ends_with("==") ? 2 : digits.ends_with('=');
    // Only the closing padding may lie outside the alphabet: "TQ==" has its first "=" at 2, which
    // is 4 - 2, and passes; "T=Q=" has it at 1, below 3, and fails.
    if (digits.size() % 4 != 0 || digits.find_first_not_of(kAlphabet) < digits.size() - padding) {
        throw FormatError("the text is not valid Base64");
    }

    Bytes bytes(digits.size() / 4 * 3);
    EVP_DecodeBlock(bytes.data(), AsBytes(digits).data(), static_cast<int>(digits.size()));
    // Padding was decoded as zero bits, so "TQ==" gave three bytes and loses two.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace overture::engine
