#pragma once

#include <string>
#include <string_view>

#include "engine/base/Files.h"

namespace overture {

/// The two text forms of an MD5 digest. They name files and notice changes; they prove nothing. Any thread.
class Md5Utils {
public:
    /// The name form: 32 upper-case digits.
    static std::string GenerateMD5(std::string_view sInput);

    /// The record form, as in a server's ".md5" files: each byte in lower case, without a leading zero.
    static std::string GetFileMd5(ByteView data);
    /// Empty when there is no such file.
    static std::string GetFileMd5(const Path& path);
};

}  // namespace overture
