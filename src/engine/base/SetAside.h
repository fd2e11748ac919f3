#pragma once

#include "engine/base/Files.h"

// What stands where the game keeps a folder or a file of its own, and is not of that kind, was left there by
// another tool, a person or a faulty disk. It would fail every start, and no retry could mend it, so it is
// set aside as NAME.damaged and named on the engine's log under its owner's name, and the owner goes on
// without it: a package from the version built in or by fetching again, the log in a folder made anew. What a
// file holds is checked where it is read, not here. Any thread.

namespace overture::engine {

/// Sets aside what stands at the path unless it is a folder, a link to one, or nothing, and says so on the
/// log after the owner's name, such as "[Packages]". Gives whether it did. Throws `IoError` when it cannot.
bool SetAsideUnlessFolder(const Path& path, std::string_view owner);
/// The same for anything but a plain file: a folder, a link that leads nowhere, a pipe.
bool SetAsideUnlessFile(const Path& path, std::string_view owner);

}  // namespace overture::engine
