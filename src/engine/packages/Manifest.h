#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace overture::engine {

struct BundleInfo {
    static constexpr std::string_view kExtension = ".bundle";

    /// The folder or the one file of the content that it was made from.
    std::string name;
    /// SHA-256 of the bundle's file, in lower-case hexadecimal.
    std::string hash;
    std::int64_t size = 0;
    /// What `Bundle::Checksum` gives, which is the same whether or not the file is enciphered.
    std::uint32_t checksum = 0;
    /// Paths from the root of the content.
    std::vector<std::string> files;

    std::string FileName() const { return hash + std::string(kExtension); }
};

/// One version of a package: its bundles and the files in them. Never changes, so any thread may read it.
///
/// Its text is a line with the signature in hexadecimal, followed by the JSON that was signed.
class Manifest {
public:
    /// Where a file of the content is. Good for as long as the manifest lives.
    struct Entry {
        const BundleInfo& bundle;
        const std::string& path;
    };

    /// Throws `FormatError` for whatever could lead out of a folder, and for a hash or a file given twice.
    Manifest(std::string package, std::string version, std::vector<BundleInfo> bundles);
    Manifest(Manifest&&) = default;

    /// For a text from outside: nothing is parsed before the signature has held. Throws `FormatError`, which
    /// says so when the text is cut short or does not parse, and blames the signature only for one that is
    /// whole.
    static Manifest ParseSigned(std::string_view text, std::string_view publicKey);
    /// For a text that is as much part of the application as the key is. Throws `FormatError`.
    static Manifest ParseTrusted(std::string_view text);
    std::string SignedText(std::string_view privateKey) const;
    std::string UnsignedText() const;

    const std::string& PackageName() const { return package_; }
    const std::string& Version() const { return version_; }
    const std::vector<BundleInfo>& Bundles() const { return bundles_; }

    /// The file at that path, in any letter case, or null.
    const Entry* FindPath(std::string_view path) const;
    /// The same, or else the file of that name in whichever folder, if there is only one.
    const Entry* FindAddress(std::string_view address) const;

private:
    void Index(const BundleInfo& bundle);
    std::string Json() const;

    std::string package_;
    std::string version_;
    std::vector<BundleInfo> bundles_;
    std::unordered_map<std::string, Entry> byPath_;
    /// Null where several files share the name.
    std::unordered_map<std::string, const Entry*> byName_;
};

}  // namespace overture::engine
