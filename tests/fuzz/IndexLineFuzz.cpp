// Any bytes parse as an index line, load as an index, and leave the next record readable.

#include <cstdlib>

#include <fcntl.h>

#include "console/LogFile.h"
#include "support/TestGame.h"

using namespace overture;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Set up once and kept for all inputs, so the files of one input are still there for the next
    // and have to be truncated.
    static const test::TestGame game;
    const Path folder = engine::System::PersistentFolder() / "set";
    const ByteView bytes(data, size);

    LogReader::Parse(engine::AsText(bytes));

    engine::CreateFolder(folder);
    engine::FileDescriptor(folder / "A", O_WRONLY | O_CREAT | O_TRUNC).Write(bytes);
    engine::FileDescriptor(folder / LogFile::kIndexName, O_WRONLY | O_CREAT | O_TRUNC).Write(bytes);
    LogFile set(folder, 0);
    const int count = set.logCount();
    for (int i = 0; i < count; ++i) set[i].msg();

    // The input may end in the middle of a line. The new record must still get a line of its own,
    // raising the count by exactly one.
    set.AppendLog({.msg = "next", .logFileName = "A"});
    if (set.logCount() != count + 1 || set[count].msg() != "next") std::abort();
    return 0;
}
