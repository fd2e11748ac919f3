#pragma once

#include <string>

#include "engine/base/Files.h"

namespace overture::engine {

/// Whose paths the services take. It is a run-time fact, so one build runs them all.
/// `Editor` is the editor on Windows; `System::IsEditor` asks for any of the three.
enum class Platform { Android, Ios, Web, Windows, MacOs, Linux, Editor, MacOsEditor, LinuxEditor };

enum class Reachability { None, Carrier, Lan };

/// What the application is told about its surroundings when it starts.
struct SystemFacts {
    Platform platform = Platform::Android;
    /// Holds resources/ and streaming/, and for the editor content/ and modules/.
    Path gameFolder;
    /// Writable, and kept across updates.
    Path persistentFolder;
    /// The user's language as a short code: "en", "cn", "tw", "jp", or a language's ISO code.
    std::string language = "en";
    /// The application's own version.
    std::string version = "1.0.0";
    Reachability reachability = Reachability::Lan;
    /// False for a tool that works on scenes without running the game.
    bool isPlaying = true;
};

/// The surroundings of the running application. Change them on the main thread only.
class System {
public:
    /// Folders are made absolute.
    static void Install(SystemFacts facts);

    static Platform GetPlatform();
    static bool IsEditor();
    static bool IsPlaying();
    static const std::string& Language();
    static const std::string& Version();

    /// None of the folders ends with a separator.
    static const Path& GameFolder();
    static const Path& PersistentFolder();
    static Path StreamingFolder();

    static Reachability GetReachability();
    static void SetReachability(Reachability reachability);

    /// Ends the application when this frame is over. The caller goes on until then.
    static void Quit();
    static bool IsQuitting();
};

}  // namespace overture::engine
