#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Asset.h"

namespace overture {

/// The built-in resource HotCodeSetting.settings, which describes the enciphered metadata files of the older
/// hot-script path. Main thread only.
class HotCodeSetting : public engine::Asset {
public:
    static void Describe(TypeBuilder<HotCodeSetting>& type);

    /// The files' names, without ".dll".
    std::vector<std::string> AotDllList;
    /// The cipher's key and vector.
    std::string Key;

    /// Gzip, then AES in ECB mode.
    static Bytes Encrypt(ByteView dllBytes);
    /// Throws `FormatError` for what `Encrypt` did not make with this key.
    static Bytes Decrypt(ByteView dllBytes);
    static std::string GetMD5(std::string_view name);
};

}  // namespace overture
