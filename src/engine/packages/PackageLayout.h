#pragma once

#include <string>
#include <string_view>

namespace overture::engine {

/// The names of a package's files. They lie side by side, on the server as in the application.
class PackageLayout {
public:
    /// Below the streaming folder and below the persistent folder, this one holds a folder for each package.
    static constexpr std::string_view kRootFolder = "packages";
    /// The built-in resource that manifests from a server are checked against.
    static constexpr std::string_view kPublicKeyFile = "package-key.pub";

    /// A package's name or version is 1 to 100 letters, digits, dots, dashes and underscores that begin with
    /// a letter or digit, and so harmless in a path and in a URL. Gives such a text back, and for any other
    /// throws a `FormatError` that calls it `what`.
    static std::string RequirePlainName(std::string_view text, std::string_view what);

    /// Both throw `FormatError` for a name or version that is not plain.
    static std::string VersionFile(std::string_view package);
    static std::string ManifestFile(std::string_view package, std::string_view version);

    /// The version that the content of a version file names. Throws `FormatError`.
    static std::string ParseVersionFile(std::string_view content);
};

}  // namespace overture::engine
