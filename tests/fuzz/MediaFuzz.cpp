#include "engine/media/Sound.h"

using namespace overture;

// A sound opens its file and decodes a first block before anyone hears it; going, it stops at the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::Sound sound({.name = "fuzzed", .content = std::make_shared<const Bytes>(data, data + size)},
                              /*loop=*/false, /*volume=*/1);
    return 0;
}
