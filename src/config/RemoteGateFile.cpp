/*
 * Picks the command for a build from a list of rules, first match first. Each line is split only
 * when the search reaches it, then its platform and the three pieces of its version pattern are
 * tested. Platform words outside the known set match nowhere and raise no error.
 */
#include "config/RemoteGateFile.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Error.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/system/System.h"

namespace overture {
namespace {

using engine::Platform, engine::Split, engine::Trim;

struct Rule {
    std::string platform, pattern, command;
};

// "ios 1.2+.*:go beta" gives platform "ios", pattern "1.2+.*" and command "go beta". The command
// is trimmed because `Remote` compares it with "pass" exactly.
Rule ParseRule(std::string_view line) {
    const auto sides = Split(line, ":");
    if (sides.size() < 2) throw FormatError("[RemoteGateFile] the rule \"{}\" has no \":\"", Trim(line));
    auto selector = Split(Trim(sides[0]), " ");
    // A selector of one word is a pattern alone. The empty platform put before it matches
    // everywhere.
    if (selector.size() == 1) selector.insert(selector.begin(), "");
    return {std::string(Trim(selector[0])), std::string(Trim(selector[1])), std::string(Trim(sides[1]))};
}

bool IsRunningOn(std::string_view platform) {
    const Platform running = engine::System::GetPlatform();
    return platform.empty() || (platform == "android" && running == Platform::Android) ||
           (platform == "ios" && running == Platform::Ios) ||
           (platform == "editor" && engine::System::IsEditor());
}

std::int32_t ToNumber(std::string_view piece) {
    const auto number = engine::TryParse<std::int32_t>(piece);
    if (!number) throw FormatError("[RemoteGateFile] the version piece \"{}\" is no integer", piece);
    return *number;
}

/// The number of a piece such as "3+", whose last character is the sign of the bound.
std::int32_t BoundOf(std::string_view piece) {
    // The piece must not be empty; `PieceMatches` calls this only after it has seen the sign at
    // the end.
    const char sign = piece.back();
    while (piece.starts_with(sign)) piece.remove_prefix(1);
    while (piece.ends_with(sign)) piece.remove_suffix(1);
    return ToNumber(piece);
}

// Bounds compare as numbers, so "3+" accepts "10"; other pieces compare as text. Thus "1.2+.*"
// accepts 1.5.7 but not 2.0.0.
bool PieceMatches(std::string_view pattern, std::string_view piece) {
    if (pattern.ends_with('+')) return ToNumber(piece) >= BoundOf(pattern);
    if (pattern.ends_with('-')) return ToNumber(piece) <= BoundOf(pattern);
    return pattern == "*" || pattern == piece;
}

std::vector<std::string> ThreePieces(std::string_view version) {
    auto pieces = Split(version, ".");
    pieces.resize(3, "0");
    return pieces;
}

}  // namespace

// Many editors begin a UTF-8 file with a byte-order mark, which would otherwise spoil the first rule.
RemoteGateFile::RemoteGateFile(std::string_view rawString)
    : lineList(Split(engine::WithoutByteOrderMark(rawString), "\n")) {}

std::string RemoteGateFile::GetCommand(std::string_view versionString) const {
    const auto version = ThreePieces(versionString);
    for (const std::string& line : lineList) {
        if (engine::IsBlank(line)) continue;
        const Rule rule = ParseRule(line);
        // The platform is tested first, so the pattern of a rule for another platform is never
        // parsed for numbers.
        if (IsRunningOn(rule.platform) &&
            std::ranges::equal(ThreePieces(rule.pattern), version, PieceMatches)) {
            return rule.command;
        }
    }
    return "";
}

}  // namespace overture
