#pragma once

#include <cstdint>
#include <memory>

#include "engine/packages/Bundle.h"
#include "engine/packages/PlayMode.h"

namespace overture {

/// Opens bundles that begin some way into their files, as `pack build --offset 32` writes them.
class FileOffsetDecryption : public engine::BundleDecryption {
public:
    static std::uint64_t GetFileOffset() { return 32; }

    std::shared_ptr<engine::Bundle> LoadAssetBundle(
        const engine::BundleFile& file, std::shared_ptr<engine::FileStream>& stream) const override {
        stream = nullptr;
        return engine::Bundle::FromFile(file.loadPath, file.checksum, GetFileOffset());
    }

    Task<std::shared_ptr<engine::Bundle>> LoadAssetBundleAsync(
        const engine::BundleFile& file, std::shared_ptr<engine::FileStream>& stream) const override {
        stream = nullptr;
        return engine::Bundle::FromFileAsync(file.loadPath, file.checksum, GetFileOffset());
    }
};

}  // namespace overture
