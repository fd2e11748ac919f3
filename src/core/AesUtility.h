#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/Aes.h"

namespace overture {

/// AES-256 with key and vector given as texts, which are cut or filled with spaces to 32 and 16 bytes.
/// Any thread.
class AesUtility {
public:
    /// The parameters of one run.
    class AesModel {
    public:
        AesModel() = default;
        AesModel(Bytes data, std::string key, std::string iv, CipherMode mode, PaddingMode padding)
            : data_(std::move(data)),
              key_(std::move(key)),
              iv_(std::move(iv)),
              mode_(mode),
              padding_(padding) {}

        const Bytes& Data() const { return data_; }
        const std::optional<std::string>& Key() const { return key_; }
        const std::optional<std::string>& IV() const { return iv_; }
        CipherMode Mode() const { return mode_; }
        PaddingMode Padding() const { return padding_; }
        void SetData(Bytes data) { data_ = std::move(data); }
        void SetKey(std::optional<std::string> key) { key_ = std::move(key); }
        void SetIV(std::optional<std::string> iv) { iv_ = std::move(iv); }
        void SetMode(CipherMode mode) { mode_ = mode; }
        void SetPadding(PaddingMode padding) { padding_ = padding; }

    private:
        Bytes data_;
        std::optional<std::string> key_, iv_;
        CipherMode mode_ = CipherMode::Cbc;
        PaddingMode padding_ = PaddingMode::Pkcs7;
    };

    /// A failure of the cipher is logged and gives nothing. A model without key or vector throws
    /// `NullValueError`, and one with an unsupported mode `ArgumentError`.
    static std::optional<Bytes> Encrypt(const AesModel& aesModel);
    static std::optional<Bytes> Decrypt(const AesModel& aesModel);

    /// Between a text and Base64, in CBC mode with PKCS7 padding. A failure of the cipher is logged and gives
    /// the empty text. What is not Base64 throws `FormatError`.
    static std::string Encrypt(std::string_view data, std::string key, std::string iv);
    static std::string Decrypt(std::string_view data, std::string key, std::string iv);
};

}  // namespace overture
