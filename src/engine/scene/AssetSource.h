#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Files.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Asset.h"

namespace overture::engine {

class AssetSource;

/// A file on its way to becoming an asset.
struct AssetFile {
    /// Where the assets that this file names come from.
    AssetSource& source;
    std::string path;
    Bytes content;
};

/// How the files of one asset type are named and decoded.
///
/// A type that has registered no format is a settings asset: a ".settings" file, which is a JSON object of
/// its described fields.
struct AssetFormat {
    std::vector<std::string> extensions;
    /// Throws for a faulty file. When empty, the file is read as a settings asset is.
    std::function<std::shared_ptr<Asset>(AssetFile file)> decode;
    /// Where set, gives the asset that the library itself has under a path that names no file, or null.
    std::function<std::shared_ptr<Asset>(std::string_view path)> shipped = nullptr;

    static void Register(const Type& type, AssetFormat format);
    static const AssetFormat& Of(const Type& type);
    /// The first type that registered the file's extension, or null.
    static const Type* TypeOfFile(const Path& file);
};

/// A new asset of the type, with its fields set from the file. Throws `FormatError`.
std::shared_ptr<Asset> ReadSettings(const Type& type, const AssetFile& file);

/// Whether the engine reads a file of this name as a JSON document of described fields: a scene, a template,
/// or a settings asset such as a material. Knows the extensions that have been registered so far.
bool IsFieldDocument(const Path& file);

/// Throws the `FormatError` that loading the document would when its text does not parse, naming the file
/// with `name` and the line and column. What the fields hold is left to the load, which knows the game's
/// types.
void ParseFieldDocument(std::string name, const Bytes& content);

/// Somewhere that assets come from. It decodes each file once and shares the result. Main thread only.
class AssetSource {
public:
    virtual ~AssetSource() = default;

    /// The asset at a path with "/" between folders, given with or without its extension. Null when there is
    /// no such file for a T. A faulty file throws an error that names it.
    template <std::derived_from<Asset> T>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(Load(TypeOf<T>(), path));
    }
    std::shared_ptr<Asset> Load(const Type& type, std::string_view path);

    /// The file at `path` if that ends with one of the extensions, or else at `path` plus one of them.
    std::optional<AssetFile> Open(std::string_view path, std::span<const std::string> extensions);

    /// Lets go of one asset, if it came from here. It lives on while it is in use.
    void Release(const Asset& asset);
    /// Lets go of the assets that nothing else refers to.
    void ReleaseUnused();
    /// Lets go of all assets. Those in use live on, and the next load decodes them anew.
    void ReleaseAll();

protected:
    /// The file's content, or nothing when there is no such file.
    virtual std::optional<Bytes> Read(const std::string& path) = 0;

private:
    using Key = std::pair<const Type*, std::string>;

    std::map<Key, std::shared_ptr<Asset>> loaded_;
    std::vector<Key> loading_;
};

/// The files below a folder. No path leads out of it.
class FolderAssetSource final : public AssetSource {
public:
    explicit FolderAssetSource(Path folder) : folder_(std::move(folder)) {}

private:
    std::optional<Bytes> Read(const std::string& path) override;

    Path folder_;
};

/// What ships inside the application: the game folder's resources/. A file of any other source may name
/// these too; its own source is asked first.
AssetSource& BuiltInResources();

}  // namespace overture::engine
