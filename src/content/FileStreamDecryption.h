#pragma once

#include <cstddef>
#include <memory>

#include "engine/packages/PlayMode.h"

namespace overture {

/// Opens enciphered bundles through a `BundleStream`.
class FileStreamDecryption : public engine::BundleDecryption {
public:
    static std::size_t GetManagedReadBufferSize() { return 1024; }

    std::shared_ptr<engine::Bundle> LoadAssetBundle(
        const engine::BundleFile& file, std::shared_ptr<engine::FileStream>& stream) const override;
    Task<std::shared_ptr<engine::Bundle>> LoadAssetBundleAsync(
        const engine::BundleFile& file, std::shared_ptr<engine::FileStream>& stream) const override;
};

}  // namespace overture
