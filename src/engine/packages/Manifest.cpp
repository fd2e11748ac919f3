/*
 * Turns manifest text into an indexed list of bundles and files, and back. Reading splits the text
 * at its first line break, checks the signature over the exact bytes that follow, and only then
 * builds a Manifest from the JSON; ParseTrusted leaves the check out. Both ways end in the
 * constructor, which holds the rules for names, hashes, sizes and paths, and fills the two lookup
 * tables. The tables point into the bundle list, so that list must not change once it is indexed.
 */
#include "engine/packages/Manifest.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/base/Error.h"
#include "engine/base/Hash.h"
#include "engine/base/Signature.h"
#include "engine/base/Strings.h"
#include "engine/packages/PackageLayout.h"

namespace overture::engine {
namespace {

constexpr int kFormat = 1;
constexpr std::size_t kHashDigits = 64;
/// A tebibyte: small enough that no sum of sizes overflows.
constexpr std::int64_t kLargestBundle = std::int64_t{1} << 40;

// The hash becomes a file name, so it may hold nothing but digits in lower case; the same hash in
// capitals is refused.
bool IsHash(std::string_view text) {
    return text.size() == kHashDigits && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Each step between slashes must be a real name: "ui/logo.png" passes, "ui/../logo.png" does not.
bool StaysInside(std::string_view path) {
    const auto isStep = [](const std::string& step) { return !step.empty() && step != "." && step != ".."; };
    return path.find('\0') == std::string_view::npos && std::ranges::all_of(Split(path, "/"), isStep);
}

/// Stops at the first thing that is not a pair of digits.
Bytes FromHex(std::string_view digits) {
    Bytes bytes;
    for (; digits.size() >= 2; digits.remove_prefix(2)) {
        std::uint8_t byte = 0;
        const char* pair = &digits.front();
        // For "4g" the parser takes the 4 and stops one character short of the pair's end, so the
        // pair is dropped. The caller notices by the number of bytes.
        if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2) break;
        bytes.push_back(byte);
    }
    return bytes;
}

/// The two halves of a manifest's text. Throws `FormatError` for a text that ends before its JSON begins.
struct SignatureAndJson {
    explicit SignatureAndJson(std::string_view text) {
        if (text.empty()) throw FormatError("the manifest is empty");
        const std::size_t lineEnd = text.find('\n');
        if (lineEnd == std::string_view::npos) {
            throw FormatError("the manifest is incomplete: it ends within its signature line");
        }
        // Both halves are views, good only while the caller's text lives. The signature may be
        // empty, as it is in what UnsignedText writes.
        signature = text.substr(0, lineEnd);
        json = text.substr(lineEnd + 1);
    }

    std::string_view signature, json;
};

[[noreturn]] void ThrowUnparsed(std::string_view json, const nlohmann::json::parse_error& error) {
    // An error at the end of the input lies one byte past it.
    if (error.byte > json.size()) throw FormatError("the manifest is incomplete: it ends within its JSON");
    throw FormatError("the manifest does not parse: {}", ValidUtf8(error.what()));
}

/// For a text whose signature has failed. One that is not whole was far more likely cut short on its way
/// here than forged, and saying so is what helps whoever looks into it. The JSON is parsed only for that
/// verdict: nothing of it is kept, so that nothing of an unchecked text is used.
[[noreturn]] void ThrowNotSigned(std::string_view json) {
    try {
        // Returning false makes the parser discard each value as it goes, while faults in the
        // syntax still throw.
        const auto keepNothing = [](int, nlohmann::json::parse_event_t, nlohmann::json&) { return false; };
        [[maybe_unused]] const auto nothing = nlohmann::json::parse(json, keepNothing);
    } catch (const nlohmann::json::parse_error& error) {
        ThrowUnparsed(json, error);
    } catch (const nlohmann::json::exception& error) {
        // A number too large for any type, for one.
        throw FormatError("the manifest does not parse: {}", ValidUtf8(error.what()));
    }
    // As `Manifest::Json` writes it.
    if (!json.ends_with('\n')) throw FormatError("the manifest is incomplete: it ends within its last line");
    throw FormatError("the manifest's signature does not match the application's key");
}

// Refuses negative numbers, fractions and strings, and whatever exceeds T: 4294967296 is too much
// for a checksum of 32 bits. The comparison is made in 64 bits, before the value is narrowed. A
// missing key throws the JSON library's own exception, which ReadJson turns into a FormatError.
template <class T>
T ReadCount(const nlohmann::json& object, const char* key) {
    const nlohmann::json& number = object.at(key);
    if (!number.is_number_unsigned() || number.get<std::uint64_t>() > std::numeric_limits<T>::max()) {
        throw FormatError("the manifest has a faulty \"{}\"", key);
    }
    return number.get<T>();
}

BundleInfo ReadBundle(const nlohmann::json& bundle) {
    BundleInfo info;
    bundle.at("name").get_to(info.name);
    bundle.at("hash").get_to(info.hash);
    info.size = ReadCount<std::int64_t>(bundle, "size");
    info.checksum = ReadCount<std::uint32_t>(bundle, "checksum");
    bundle.at("files").get_to(info.files);
    return info;
}

Manifest ReadJson(std::string_view text) {
    try {
        const auto root = nlohmann::json::parse(text);
        // Checked before the other fields, so that a manifest in another format is reported as
        // such and not as malformed.
        if (const int format = ReadCount<int>(root, "format"); format != kFormat) {
            throw FormatError("the manifest is in format {}, but this application reads {}", format, kFormat);
        }
        std::vector<BundleInfo> bundles;
        // Asking for the array type throws if "bundles" is something else; a plain loop would also
        // walk through the values of an object.
        for (const auto& bundle : root.at("bundles").get_ref<const nlohmann::json::array_t&>()) {
            bundles.push_back(ReadBundle(bundle));
        }
        return {root.at("package").get<std::string>(), root.at("version").get<std::string>(),
                std::move(bundles)};
    } catch (const nlohmann::json::parse_error& error) {
        // A parse error is also a JSON exception, so its handler has to come first to tell a text
        // cut short from a malformed one.
        ThrowUnparsed(text, error);
    } catch (const nlohmann::json::exception& error) {
        throw FormatError("the manifest is malformed: {}", ValidUtf8(error.what()));
    }
}

}  // namespace

Manifest::Manifest(std::string package, std::string version, std::vector<BundleInfo> bundles)
    : package_(std::move(package)), version_(std::move(version)), bundles_(std::move(bundles)) {
    PackageLayout::RequirePlainName(package_, "package name");
    PackageLayout::RequirePlainName(version_, "package version");

    std::unordered_set<std::string_view> hashes;
    for (const BundleInfo& bundle : bundles_) {
        // The set is reached only by a well-formed hash, and an insert that adds nothing means
        // that an earlier bundle has the same one.
        if (!IsHash(bundle.hash) || !hashes.insert(bundle.hash).second) {
            throw FormatError("bundle {} has no hash of its own", bundle.name);
        }
        // Even 8,388,607 bundles of the largest size add up to less than a signed 64-bit integer
        // can hold.
        if (bundle.size <= 0 || bundle.size > kLargestBundle) {
            throw FormatError("bundle {} cannot be {} bytes long", bundle.name, bundle.size);
        }
        // The entries refer to this element of bundles_ and to its strings. Moving the manifest
        // keeps them good, since the moved vector hands over its storage.
        Index(bundle);
    }
}

void Manifest::Index(const BundleInfo& bundle) {
    for (const std::string& path : bundle.files) {
        if (!StaysInside(path) || ValidUtf8(path) != path) {
            throw FormatError("\"{}\" cannot be a path in a package", ValidUtf8(path));
        }
        // The key is in lower case while the entry keeps the path as written, so "UI/Logo.png" and
        // "ui/logo.png" collide and are refused.
        const auto [place, isNew] = byPath_.try_emplace(ToLower(path), Entry{bundle, path});
        if (!isNew) throw FormatError("{} and {} have the same address", place->second.path, path);

        const std::string& key = place->first;
        // Without a slash, rfind gives npos, and adding 1 wraps to 0, which takes the whole path
        // as the name. The pointer to the entry stays good when the map grows, because
        // unordered_map does not move its elements.
        const auto [named, isFirst] = byName_.try_emplace(key.substr(key.rfind('/') + 1), &place->second);
        // The null stays as a mark, so a third file of that name does not make it look unique
        // again.
        if (!isFirst) named->second = nullptr;
    }
}

Manifest Manifest::ParseSigned(std::string_view text, std::string_view publicKey) {
    const SignatureAndJson halves(text);
    const Bytes signature = FromHex(halves.signature);
    // Both lengths count: the line's rules out extra characters after the digits, and the number
    // of bytes shows that every pair was read.
    if (halves.signature.size() != 2 * kSignatureSize || signature.size() != kSignatureSize) {
        throw FormatError("the manifest does not parse: its first line is not a signature");
    }
    if (!IsSignedBy(publicKey, AsBytes(halves.json), signature)) ThrowNotSigned(halves.json);
    return ReadJson(halves.json);
}

Manifest Manifest::ParseTrusted(std::string_view text) {
    return ReadJson(SignatureAndJson(text).json);
}

std::string Manifest::SignedText(std::string_view privateKey) const {
    const std::string json = Json();
    // The signature covers the JSON with its final line break, the same bytes that ParseSigned
    // checks.
    return ToHex(Sign(privateKey, AsBytes(json))) + '\n' + json;
}

std::string Manifest::UnsignedText() const {
    return '\n' + Json();
}

std::string Manifest::Json() const {
    // Made an array from the start, so a manifest without bundles is written with [], which
    // ReadJson accepts, and not with null.
    auto bundles = nlohmann::ordered_json::array();
    for (const BundleInfo& bundle : bundles_) {
        bundles.push_back({{"name", bundle.name},
                           {"hash", bundle.hash},
                           {"size", bundle.size},
                           {"checksum", bundle.checksum},
                           {"files", bundle.files}});
    }
    const nlohmann::ordered_json root{
        {"format", kFormat}, {"package", package_}, {"version", version_}, {"bundles", std::move(bundles)}};
    return root.dump() + '\n';
}

const Manifest::Entry* Manifest::FindPath(std::string_view path) const {
    const auto found = byPath_.find(ToLower(path));
    return found == byPath_.end() ? nullptr : &found->second;
}

const Manifest::Entry* Manifest::FindAddress(std::string_view address) const {
    if (const Entry* entry = FindPath(address)) return entry;
    // The keys here hold no slash, so an address with a folder in it can match by its full path
    // alone.
    const auto found = byName_.find(ToLower(address));
    return found == byName_.end() ? nullptr : found->second;
}

}  // namespace overture::engine
