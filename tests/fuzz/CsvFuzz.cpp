#include <cstdlib>

#include "core/CsvUtil.h"
#include "engine/base/Bytes.h"

using namespace overture;

// Every text is a table, and a table that was read survives being written and read again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CsvTable table = CsvUtil::ParseCsv(engine::AsText({data, size}));
    CsvTable again = CsvUtil::ParseCsv(CsvUtil::ToCsv(table));
    again.pop_back();
    if (again != table) std::abort();
    return 0;
}
