#include "content/HotCodeSetting.h"

#include "content/AotDllManager.h"
#include "core/AesUtility.h"
#include "downloads/Md5Utils.h"
#include "engine/base/Gzip.h"

namespace overture {
namespace {

AesUtility::AesModel ModelFor(Bytes data) {
    const std::string& key = AotDllManager::HotCodeSetting().Key;
    return {std::move(data), key, key, CipherMode::Ecb, PaddingMode::Pkcs7};
}

}  // namespace

void HotCodeSetting::Describe(TypeBuilder<HotCodeSetting>& type) {
    type.Base<Asset>().Field("AotDllList", &HotCodeSetting::AotDllList).Field("Key", &HotCodeSetting::Key);
}

Bytes HotCodeSetting::Encrypt(ByteView dllBytes) {
    std::optional<Bytes> enciphered = AesUtility::Encrypt(ModelFor(engine::Gzip(dllBytes)));
    if (!enciphered) throw InvalidOperationError("[HotCodeSetting] the file cannot be enciphered");
    return std::move(*enciphered);
}

Bytes HotCodeSetting::Decrypt(ByteView dllBytes) {
    const std::optional<Bytes> packed = AesUtility::Decrypt(ModelFor({dllBytes.begin(), dllBytes.end()}));
    if (!packed) throw FormatError("[HotCodeSetting] the file cannot be deciphered");
    return engine::Gunzip(*packed);
}

std::string HotCodeSetting::GetMD5(std::string_view name) {
    return Md5Utils::GenerateMD5(name);
}

}  // namespace overture
