/*
 * Feeds arbitrary bytes to the metadata loader and the image parser, and aborts when a parsed
 * image does not serialize to the same bytes or when the loader takes bytes that the parser
 * refuses.
 */
#include <algorithm>
#include <cstdlib>

#include "engine/reflect/CodeLoader.h"
#include "engine/reflect/Module.h"
#include "engine/reflect/ModuleImage.h"

using namespace overture::engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so that the module is registered once and not for each input.
    [[maybe_unused]] static const Module& described =
        Modules::Add("Shapes", [](Module& shapes) { shapes.Add<std::int32_t, std::string>(); });
    const ByteView bytes(data, size);

    const MetadataResult result = GetCodeLoader().TakeMetadata(bytes, MetadataMode::Superset);
    try {
        if (!std::ranges::equal(ModuleImage::Parse(bytes).Serialize(), bytes)) std::abort();
    } catch (const BadModuleError&) {
        if (result != MetadataResult::BadImage) std::abort();
    }
    return 0;
}
