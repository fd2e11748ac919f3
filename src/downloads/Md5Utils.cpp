/*
 * Hashes bytes with MD5 and writes the digest in two text forms, which differ in case and padding
 * and so must not be compared with each other.
 */
#include "downloads/Md5Utils.h"

#include <fmt/format.h>

#include "engine/base/Hash.h"

namespace overture {

std::string Md5Utils::GenerateMD5(std::string_view sInput) {
    return fmt::format("{:02X}", fmt::join(engine::Hash(engine::HashKind::Md5, engine::AsBytes(sInput)), ""));
}

// The digest bytes 0x0A 0xB3 give "ab3" here and "0AB3" in the name form.
std::string Md5Utils::GetFileMd5(ByteView data) {
    // Servers publish this form without leading zeros.
    return fmt::format("{:x}", fmt::join(engine::Hash(engine::HashKind::Md5, data), ""));
}

std::string Md5Utils::GetFileMd5(const Path& path) {
    return engine::IsFile(path) ? GetFileMd5(engine::ReadFile(path)) : "";
}

}  // namespace overture
