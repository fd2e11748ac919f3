#include "content/FileStreamDecryption.h"

#include "content/BundleStream.h"
#include "engine/packages/Bundle.h"

namespace overture {

using engine::Bundle, engine::BundleFile, engine::FileStream;

namespace {

std::shared_ptr<FileStream> OpenStream(const BundleFile& file) {
    return std::make_shared<BundleStream>(file.loadPath, engine::FileMode::Open, engine::FileAccess::Read,
                                          engine::FileShare::Read);
}

}  // namespace

std::shared_ptr<Bundle> FileStreamDecryption::LoadAssetBundle(const BundleFile& file,
                                                              std::shared_ptr<FileStream>& stream) const {
    stream = OpenStream(file);
    return Bundle::FromStream(stream, file.checksum, GetManagedReadBufferSize());
}

Task<std::shared_ptr<Bundle>> FileStreamDecryption::LoadAssetBundleAsync(
    const BundleFile& file, std::shared_ptr<FileStream>& stream) const {
    stream = OpenStream(file);
    return Bundle::FromStreamAsync(stream, file.checksum, GetManagedReadBufferSize());
}

}  // namespace overture
