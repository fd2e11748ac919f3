/*
 * Opens any bytes as a bundle and aborts if a file has another size than stated. A `FormatError`
 * is a valid answer.
 */
#include <cstdlib>

#include <sys/mman.h>

#include "engine/base/Error.h"
#include "engine/packages/Bundle.h"

using namespace overture::engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FileDescriptor file(memfd_create("bundle", 0), "the input");
    file.Write({data, size});
    try {
        // The bytes exist only in memory, and this path gives them a name for as long as `file` is
        // open.
        const auto bundle = Bundle::FromFile(fmt::format("/proc/self/fd/{}", file.Get()), std::nullopt);
        bundle->Checksum();
        // The seeds have a deflated file and a stored one under these names.
        for (const char* path : {"d/a.txt", "d/b.png"}) {
            if (bundle->Read(path).size() != bundle->SizeOf(path)) std::abort();
        }
    } catch (const FormatError&) {
    }
    return 0;
}
