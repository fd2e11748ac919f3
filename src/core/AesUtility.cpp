/*
 * Fits a model's key and vector texts to fixed sizes, then runs one cipher operation on its data.
 * Both model overloads go through the same helper and differ only in the member function they hand
 * it. The text overloads build a model and put Base64 around the result.
 */
#include "core/AesUtility.h"

#include <algorithm>

#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"

namespace overture {
namespace {

using engine::Aes;

template <class Array>
Array FitWithSpaces(const std::optional<std::string>& text, std::string_view what) {
    if (!text) throw NullValueError("[AesUtility] the model has no {}", what);
    Array bytes;
    bytes.fill(' ');
    std::copy_n(text->begin(), std::min(text->size(), bytes.size()), bytes.begin());
    return bytes;
}

std::optional<Bytes> Run(const AesUtility::AesModel& model, Bytes (Aes::*operation)(ByteView) const) {
    // Built outside the guard, so a missing key or vector reaches the caller as an exception. Only
    // a failure of the operation itself is logged and leaves `result` empty.
    const Aes aes(FitWithSpaces<Aes::Key>(model.Key(), "Key"), FitWithSpaces<Aes::Vector>(model.IV(), "IV"),
                  model.Mode(), model.Padding());
    std::optional<Bytes> result;
    Log::Guard([&] { result = (aes.*operation)(model.Data()); });
    return result;
}

}  // namespace

std::optional<Bytes> AesUtility::Encrypt(const AesModel& aesModel) {
    return Run(aesModel, &Aes::Encrypt);
}

std::optional<Bytes> AesUtility::Decrypt(const AesModel& aesModel) {
    return Run(aesModel, &Aes::Decrypt);
}

std::string AesUtility::Encrypt(std::string_view data, std::string key, std::string iv) {
    const auto cipher =
        Encrypt({engine::ToBytes(data), std::move(key), std::move(iv), CipherMode::Cbc, PaddingMode::Pkcs7});
    // PKCS7 always adds padding, so even an empty text encrypts to one block of 16 bytes.
    return cipher ? engine::ToBase64(*cipher) : "";
}

std::string AesUtility::Decrypt(std::string_view data, std::string key, std::string iv) {
    const auto plain = Decrypt(
        {engine::FromBase64(data), std::move(key), std::move(iv), CipherMode::Cbc, PaddingMode::Pkcs7});
    return plain ? engine::ValidUtf8(engine::AsText(*plain)) : "";
}

}  // namespace overture
