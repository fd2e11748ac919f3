#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "engine/base/Files.h"
#include "engine/task/Task.h"

// Where a package takes its content from, and what it asks of the game to do so. The package calls these
// services on the main thread.

namespace overture::engine {

class Bundle;
class FileStream;

/// Says which of a package's files ship inside the application.
class BuiltInQuery {
public:
    virtual ~BuiltInQuery() = default;
    virtual bool Query(const std::string& packageName, const std::string& fileName,
                       const std::string& fileCRC) const = 0;
};

/// Says where on the content server a file is.
class RemoteAddresses {
public:
    virtual ~RemoteAddresses() = default;
    virtual std::string GetRemoteMainURL(const std::string& fileName) const = 0;
    virtual std::string GetRemoteFallbackURL(const std::string& fileName) const = 0;
};

struct BundleFile {
    std::string bundleName;
    Path loadPath;
    std::uint32_t checksum = 0;
};

/// Opens bundles whose files are not plain archives. A stream handed back through `stream` is kept open for
/// as long as its bundle is.
class BundleDecryption {
public:
    virtual ~BundleDecryption() = default;
    virtual std::shared_ptr<Bundle> LoadAssetBundle(const BundleFile& file,
                                                    std::shared_ptr<FileStream>& stream) const = 0;
    virtual Task<std::shared_ptr<Bundle>> LoadAssetBundleAsync(const BundleFile& file,
                                                               std::shared_ptr<FileStream>& stream) const = 0;
};

/// The loose files of the game folder's content/, as the editor has them.
struct SimulationMode {
    /// From `SimulateBuild`.
    Path manifest;
};

/// Only what ships inside the application.
struct OfflineMode {
    std::shared_ptr<const BundleDecryption> decryption;
};

/// What ships inside the application, and the rest from a content server.
struct HostMode {
    std::shared_ptr<const BuiltInQuery> builtIn;
    std::shared_ptr<const RemoteAddresses> remote;
    std::shared_ptr<const BundleDecryption> decryption;
};

using PlayMode = std::variant<SimulationMode, OfflineMode, HostMode>;

}  // namespace overture::engine
