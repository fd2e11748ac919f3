/*
 * Turns a type and a path into a shared asset. A load tries the candidate file names in turn,
 * looks each one up among the assets already loaded, and only then reads and decodes it. Decoding
 * can come back into the same source for the assets that the file names, so a load may run inside
 * another. Two registry maps tie types to extensions and decoders, so a format has to be
 * registered before the loads that rely on it.
 */
#include "engine/scene/AssetSource.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Strings.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/system/System.h"

namespace overture::engine {
namespace {

constexpr std::string_view kSettingsExtension = ".settings";

std::map<const Type*, AssetFormat> formats;
// The first type to claim an extension keeps it, whereas `formats` takes a type's latest
// registration.
std::map<std::string, const Type*> typesByExtension;

// For the extensions ".a" and ".b", the path "x/y" gives "x/y.a" and "x/y.b" in that order, and
// "x/y.b" gives only itself.
std::vector<std::string> FileNamesFor(std::string_view path, std::span<const std::string> extensions) {
    std::vector<std::string> names;
    for (const std::string& extension : extensions) {
        if (path.ends_with(extension)) return {std::string(path)};
        names.push_back(std::string(path) + extension);
    }
    return names;
}

}  // namespace

void AssetFormat::Register(const Type& type, AssetFormat format) {
    // The extensions are read here before the next line moves the format away.
    for (const std::string& extension : format.extensions) typesByExtension.try_emplace(extension, &type);
    formats[&type] = std::move(format);
}

const Type* AssetFormat::TypeOfFile(const Path& file) {
    const auto found = typesByExtension.find(file.extension());
    return found == typesByExtension.end() ? nullptr : found->second;
}

const AssetFormat& AssetFormat::Of(const Type& type) {
    static const AssetFormat settings{{std::string(kSettingsExtension)}};
    const auto found = formats.find(&type);
    return found == formats.end() ? settings : found->second;
}

std::shared_ptr<Asset> ReadSettings(const Type& type, const AssetFile& file) {
    const Value settings = type.Create();
    FieldReader reader(file.path, &file.source);
    reader.ReadDocument(AsText(file.content),
                        [&](const FieldReader::Json& json) { reader.Read(json, settings); });
    return settings.To<std::shared_ptr<Asset>>();
}

bool IsFieldDocument(const Path& file) {
    const Path extension = file.extension();
    if (extension == Scene::kExtension || extension == kSettingsExtension) return true;
    const Type* type = AssetFormat::TypeOfFile(file);
    // A type without a decoder is read by `ReadSettings`, hence as JSON. Templates count whether
    // or not they have one.
    return type && (type == &TypeOf<Template>() || !AssetFormat::Of(*type).decode);
}

void ParseFieldDocument(std::string name, const Bytes& content) {
    FieldReader(std::move(name), nullptr).ReadDocument(AsText(content), [](const FieldReader::Json&) {});
}

std::shared_ptr<Asset> AssetSource::Load(const Type& type, std::string_view path) {
    const AssetFormat& format = AssetFormat::Of(type);
    for (std::string& candidate : FileNamesFor(path, format.extensions)) {
        // The type is part of the key, so one file loaded as two types gives two assets.
        const Key key(&type, candidate);
        if (const auto known = loaded_.find(key); known != loaded_.end()) return known->second;
        // If A names B and B names A, the second request for A finds its key here. Without this
        // the two loads would call each other without end.
        if (std::ranges::count(loading_, key) != 0) throw FormatError("{} refers to itself", candidate);

        std::optional<Bytes> content = Read(candidate);
        if (!content) continue;
        loading_.push_back(key);
        // Also runs when decoding throws, so that a later attempt is not mistaken for a file that
        // refers to itself.
        const ScopeExit done([this] { loading_.pop_back(); });

        AssetFile file{*this, std::move(candidate), std::move(*content)};
        std::shared_ptr<Asset> asset =
            format.decode ? format.decode(std::move(file)) : ReadSettings(type, file);
        // The name comes from the key because `candidate` has been moved from by now.
        // "maps/Cave.settings" is named "Cave".
        asset->SetName(Path(key.second).stem());
        return loaded_[key] = std::move(asset);
    }
    return format.shipped ? format.shipped(path) : nullptr;
}

std::optional<AssetFile> AssetSource::Open(std::string_view path, std::span<const std::string> extensions) {
    for (std::string& candidate : FileNamesFor(path, extensions)) {
        if (auto content = Read(candidate))
            return AssetFile{*this, std::move(candidate), std::move(*content)};
    }
    return std::nullopt;
}

void AssetSource::Release(const Asset& asset) {
    std::erase_if(loaded_, [&](const auto& entry) { return entry.second.get() == &asset; });
}

// A count of 1 means that the map holds the only reference. The passes end with the first that
// erases nothing.
void AssetSource::ReleaseUnused() {
    // An asset that goes may have been the last user of another.
    while (std::erase_if(loaded_, [](const auto& entry) { return entry.second.use_count() == 1; }) != 0)
        continue;
}

void AssetSource::ReleaseAll() {
    loaded_.clear();
}

std::optional<Bytes> FolderAssetSource::Read(const std::string& path) {
    // Only a whole step of ".." counts: "a/../b" is refused, "a..b" is not.
    const bool leavesFolder = path.starts_with('/') || path.find('\0') != std::string::npos ||
                              std::ranges::count(Split(path, "/"), "..") != 0;
    if (leavesFolder || !IsFile(folder_ / path)) return std::nullopt;
    return ReadFile(folder_ / path);
}

AssetSource& BuiltInResources() {
    static FolderAssetSource resources(System::GameFolder() / "resources");
    return resources;
}

}  // namespace overture::engine
