// Any posted body is refused as a bad request or answered with a response, and creates no log set.

#include <cstdlib>

#include "console/CDebug.h"
#include "console/CDebugSettings.h"
#include "console/LogFilePathConfig.h"
#include "console/ManagedLogFile.h"
#include "console/remote/CDebugRemoteListener.h"
#include "console/remote/LogFileNetParams.h"
#include "engine/base/FolderListing.h"
#include "support/TestGame.h"

using namespace overture;

namespace {

// Its method takes parameters of many kinds, so that a posted command can reach the conversion of
// each.
struct Commands {
    static void Take(std::int8_t, double, bool, char16_t, const std::string&, EngineNativeSubSystem) {}
    static void Describe(TypeBuilder<Commands>& type) { type.Method("Take", &Take); }
};

struct Game : test::TestGame {
    Game() {
        Modules::Add("GameScripts", [](Module& module) { module.Add<Commands>(); });
        CDebugSettings::Instance().SetErrorWriteLine(0);
        // Gives requests some records to find, among them an emoji, a malformed byte, characters
        // that JSON escapes and an empty text.
        for (const char* text : {"plain", "😀\xFF\"\\", ""}) CDebug::Log(text, 1);
    }
};

// Counts the folders on disk, to be compared with the sets that the console itself lists. A folder
// made for a name in a request would show up as a difference.
std::size_t CountSets() {
    return engine::ListFolders(LogFilePathConfig::versionRoot(), SearchOption::TopDirectoryOnly).size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Game game;
    // Comes after the game, which has to be running first.
    static CDebugRemoteListener listener;
    try {
        const std::string answer = listener.PostHandler(std::string(engine::AsText({data, size})));
        // An answer that is not empty must parse as a response; an error other than
        // `ArgumentError` ends the run.
        if (!answer.empty()) LogFileNetResponseParam::FromJson(answer);
    } catch (const ArgumentError&) {
        return 0;
    }
    // Failed commands write records, so a long run rotates.
    if (CountSets() != ManagedLogFile::GetAvaliableArchivedLogFile().size()) std::abort();
    return 0;
}
