/*
 * Holds one process-wide copy of the facts given to Install, from which the getters answer, and a
 * flag that Quit raises. Until Install is called, the getters give the defaults of SystemFacts.
 */
#include "engine/system/System.h"

namespace overture::engine {
namespace {

SystemFacts installed;
bool quitting = false;

Path Absolute(const Path& folder) {
    // An empty path comes back empty, so a folder that was left unset can still be told apart.
    if (folder.empty()) return folder;
    const Path normal = std::filesystem::absolute(folder).lexically_normal();
    // A trailing separator leaves the path without a file name, so /games/demo/ becomes
    // /games/demo by way of parent_path.
    return normal.has_filename() ? normal : normal.parent_path();
}

}  // namespace

void System::Install(SystemFacts facts) {
    installed = std::move(facts);
    installed.gameFolder = Absolute(installed.gameFolder);
    installed.persistentFolder = Absolute(installed.persistentFolder);
}

Platform System::GetPlatform() {
    return installed.platform;
}

bool System::IsEditor() {
    const Platform platform = installed.platform;
    return platform == Platform::Editor || platform == Platform::MacOsEditor ||
           platform == Platform::LinuxEditor;
}

bool System::IsPlaying() {
    return installed.isPlaying;
}

// The reference is into the installed facts, so a later Install changes what it shows.
const std::string& System::Language() {
    return installed.language;
}

const std::string& System::Version() {
    return installed.version;
}

const Path& System::GameFolder() {
    return installed.gameFolder;
}

const Path& System::PersistentFolder() {
    return installed.persistentFolder;
}

Path System::StreamingFolder() {
    return installed.gameFolder / "streaming";
}

Reachability System::GetReachability() {
    return installed.reachability;
}

void System::SetReachability(Reachability reachability) {
    installed.reachability = reachability;
}

void System::Quit() {
    quitting = true;
}

bool System::IsQuitting() {
    return quitting;
}

}  // namespace overture::engine
