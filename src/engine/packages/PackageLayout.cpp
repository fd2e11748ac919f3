#include "engine/packages/PackageLayout.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Strings.h"

namespace overture::engine {
namespace {

constexpr std::size_t kLongestName = 100;

bool IsLetterOrDigit(char letter) {
    return (letter >= '0' && letter <= '9') || (letter >= 'a' && letter <= 'z') ||
           (letter >= 'A' && letter <= 'Z');
}

bool IsPlain(char letter) {
    return IsLetterOrDigit(letter) || letter == '.' || letter == '-' || letter == '_';
}

bool IsPlainName(std::string_view text) {
    return !text.empty() && text.size() <= kLongestName && IsLetterOrDigit(text.front()) &&
           std::ranges::all_of(text, IsPlain);
}

}  // namespace

std::string PackageLayout::RequirePlainName(std::string_view text, std::string_view what) {
    if (IsPlainName(text)) return std::string(text);
    throw FormatError("\"{}\" cannot be a {}: use up to {} letters, digits, dots, dashes and underscores",
                      ValidUtf8(text.substr(0, kLongestName)), what, kLongestName);
}

std::string PackageLayout::VersionFile(std::string_view package) {
    return RequirePlainName(package, "package name") + ".version";
}

std::string PackageLayout::ManifestFile(std::string_view package, std::string_view version) {
    return fmt::format("{}_{}.manifest", RequirePlainName(package, "package name"),
                       RequirePlainName(version, "package version"));
}

std::string PackageLayout::ParseVersionFile(std::string_view content) {
    return RequirePlainName(Trim(DecodeText(AsBytes(content))), "package version");
}

}  // namespace overture::engine
