/*
 * Checks for three spellings of a version that the command from a gate file is a piece of the
 * input. An empty command passes, and so does a `FormatError`.
 */
#include <cstdlib>

#include "config/RemoteGateFile.h"
#include "engine/base/Bytes.h"
#include "engine/base/Error.h"

using namespace overture;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = engine::AsText({data, size});
    for (const char* version : {"1.2.3", "10", "2.0.beta.4"}) {
        try {
            if (text.find(RemoteGateFile(text).GetCommand(version)) == std::string_view::npos) std::abort();
        } catch (const FormatError&) {
        }
    }
    return 0;
}
