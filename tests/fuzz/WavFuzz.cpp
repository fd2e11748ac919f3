/*
 * Parses arbitrary bytes as sound samples; the two exceptions it catches are ordinary refusals of
 * bad input.
 */
#include <cstdlib>

#include "downloads/Wav.h"
#include "engine/base/Error.h"

using namespace overture;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const Wav wav(ByteView(data, size));
        const std::size_t samples =
            wav.LeftChannel().size() + (wav.RightChannel() ? wav.RightChannel()->size() : 0);
        // Each sample needs two bytes of input, so 44 bytes yield at most 22.
        if (2 * samples > size) std::abort();
    } catch (const OutOfRangeError&) {
    } catch (const FormatError&) {
    }
    return 0;
}
