/*
 * Puts the persistent folder before each path and passes the work to the engine's file functions.
 * Listings take the entries of a folder, filter them by name and give them back relative to the
 * persistent folder, so a result can be passed straight to the other methods. `DeleteAllSubDir`
 * relies on that.
 */
#include "core/FileManager.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/system/System.h"

namespace overture {
namespace {

// Joined as text, because appending a path that begins with "/" would replace the folder.
std::string FullPath(std::string_view path) {
    return fmt::format("{}/{}", FileManager::PersistentPath(), path);
}

// Walks name and pattern together and remembers only the latest star. For "abcbd" and "*bd" the
// star first takes nothing, then grows with each mismatch until it holds "abc" and "bd" fits the
// rest.
bool MatchesPattern(std::u16string_view name, std::u16string_view pattern) {
    constexpr std::size_t kNone = std::u16string_view::npos;
    std::size_t inName = 0, inPattern = 0;
    // On a mismatch it is enough to let the latest star take one more character.
    std::size_t afterStar = kNone, starTakesUpTo = 0;
    while (inName < name.size()) {
        // Past the end of the pattern this is a null character, which no file name contains, so
        // the name's remaining characters lead to another try of the star or to failure.
        const char16_t wanted = inPattern < pattern.size() ? pattern[inPattern] : u'\0';
        if (wanted == u'*') {
            afterStar = ++inPattern;
            starTakesUpTo = inName;
        } else if (wanted == u'?' || wanted == name[inName]) {
            ++inName;
            ++inPattern;
        } else if (afterStar != kNone) {
            inName = ++starTakesUpTo;
            inPattern = afterStar;
        } else {
            return false;
        }
    }
    // The name is used up, so what is left of the pattern may only be stars: "ab" matches "ab*"
    // but not "ab?".
    return pattern.find_first_not_of(u'*', inPattern) == kNone;
}

std::vector<std::string> RelativeMatches(const std::vector<Path>& entries, std::string_view pattern) {
    // Compared in UTF-16 units, so that "?" takes an "é" whole although it is two bytes in UTF-8.
    const std::u16string units = engine::ToUtf16(pattern);
    std::vector<std::string> matches;
    for (const Path& entry : entries) {
        if (!MatchesPattern(engine::ToUtf16(entry.filename().string()), units)) continue;
        matches.push_back(entry.lexically_relative(engine::System::PersistentFolder()).generic_string());
    }
    return matches;
}

}  // namespace

std::string FileManager::PersistentPath() {
    return engine::System::PersistentFolder().string();
}

std::string FileManager::WriteBytes(std::string_view path, std::optional<ByteView> bytes) {
    std::string fullPath = FullPath(path);
    // Empty content is still content and replaces the file; only an absent value deletes it.
    if (bytes) {
        engine::ReplaceFile(fullPath, *bytes);
    } else {
        engine::RemoveFile(fullPath);
    }
    return fullPath;
}

std::string FileManager::WriteText(std::string_view path, std::optional<std::string_view> text) {
    return WriteBytes(path, text ? std::optional(engine::AsBytes(*text)) : std::nullopt);
}

bool FileManager::HasFile(std::string_view path) {
    return engine::IsFile(FullPath(path));
}

std::optional<Bytes> FileManager::ReadBytes(std::string_view path) {
    if (!HasFile(path)) return std::nullopt;
    return engine::ReadFile(FullPath(path));
}

std::optional<std::string> FileManager::ReadText(std::string_view path) {
    if (!HasFile(path)) return std::nullopt;
    return engine::ReadTextFile(FullPath(path));
}

void FileManager::DeleteFile(std::string_view path) {
    if (HasFile(path)) engine::RemoveFile(FullPath(path));
}

void FileManager::DeleteDirectory(std::string_view path) {
    if (engine::IsFolder(FullPath(path))) engine::RemoveFolder(FullPath(path));
}

std::vector<std::string> FileManager::GetFileList(std::string_view dirPath, std::string_view pattern,
                                                  SearchOption option) {
    return RelativeMatches(engine::ListFiles(FullPath(dirPath), option), pattern);
}

std::vector<std::string> FileManager::GetDirectoryList(std::string_view dirPath, std::string_view pattern,
                                                       SearchOption option) {
    return RelativeMatches(engine::ListFolders(FullPath(dirPath), option), pattern);
}

void FileManager::DeleteAllSubDir(std::string_view rootDir, std::string_view exludePath) {
    // The list is complete before the first deletion, so removing folders does not disturb the
    // loop.
    for (const std::string& folder : GetDirectoryList(rootDir)) {
        // A plain comparison of text that starts at the persistent folder, so `exludePath` has to
        // include `rootDir`. "res/v1" also spares "res/v10", and an empty `exludePath` spares
        // every folder.
        if (folder.starts_with(exludePath)) continue;
        Log::Info("[RemoteRes] delete {}", folder);
        DeleteDirectory(folder);
    }
}

}  // namespace overture
