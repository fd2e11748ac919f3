#include "engine/packages/PackageBuilder.h"

#include <algorithm>
#include <map>

#include "engine/base/Error.h"
#include "engine/base/Hash.h"
#include "engine/base/SetAside.h"
#include "engine/packages/PackageLayout.h"
#include "engine/packages/SimulatedStore.h"
#include "engine/scene/AssetSource.h"
#include "engine/system/System.h"

namespace overture::engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSimulatedVersion = "Simulated";

std::vector<Path> ListContent(const Path& content) {
    if (!IsFolder(content)) throw FileNotFoundError("there is no content folder {}", content.string());

    std::vector<Path> files;
    try {
        fs::recursive_directory_iterator walk(content, fs::directory_options::follow_directory_symlink);
        for (; walk != fs::end(walk); ++walk) {
            if (walk->path().filename().string().starts_with('.')) {
                walk.disable_recursion_pending();
            } else if (walk->is_regular_file()) {
                files.push_back(walk->path().lexically_relative(content));
            }
        }
    } catch (const fs::filesystem_error& error) {
        throw IoError("cannot list {}: {}", content.string(), error.code().message());
    }
    std::ranges::sort(files);
    return files;
}

/// The manifest of bundles that are not packed yet, in which a stand-in takes the place of each hash.
Manifest PlanPackage(const std::string& package, const std::string& version, const Path& content) {
    std::map<std::string, std::vector<std::string>> groups;
    for (const Path& file : ListContent(content)) {
        groups[(file.has_parent_path() ? file.parent_path() : file).string()].push_back(file.string());
    }

    std::vector<BundleInfo> bundles;
    bundles.reserve(groups.size());
    for (auto& [name, files] : groups) {
        const std::string standIn = ToHex(Hash(HashKind::Sha256, AsBytes(name)));
        bundles.push_back({.name = name, .hash = standIn, .size = 1, .files = std::move(files)});
    }
    return {package, version, std::move(bundles)};
}

}  // namespace

void CheckContent(const Path& content) {
    for (const Path& file : ListContent(content)) {
        if (IsFieldDocument(file)) ParseFieldDocument(file.generic_string(), ReadFile(content / file));
    }
}

Manifest BuildPackage(const BuildRequest& request) {
    const Manifest plan = PlanPackage(request.package, request.version, request.content);
    // A faulty key should show before the packing, which may take long.
    plan.SignedText(request.privateKey);

    CreateFolder(request.out);
    std::vector<BundleInfo> bundles = plan.Bundles();
    for (BundleInfo& bundle : bundles) WriteBundle(bundle, request.content, request.out, request.disguise);

    Manifest manifest(request.package, request.version, std::move(bundles));
    ReplaceFile(request.out / PackageLayout::ManifestFile(request.package, request.version),
                manifest.SignedText(request.privateKey));
    ReplaceFile(request.out / PackageLayout::VersionFile(request.package), request.version + '\n');
    return manifest;
}

Path SimulateBuild(const std::string& package) {
    const std::string version(kSimulatedVersion);
    const Manifest plan = PlanPackage(package, version, SimulatedStore::ContentFolder());
    Path file = System::PersistentFolder() / "simulation" / PackageLayout::ManifestFile(package, version);
    SetAsideUnlessFolder(file.parent_path(), "[Packages]");
    SetAsideUnlessFile(file, "[Packages]");
    ReplaceFile(file, plan.UnsignedText());
    return file;
}

}  // namespace overture::engine
