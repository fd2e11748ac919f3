#pragma once

#include <string>

#include "engine/host/Host.h"

// The host's clipboard on a phone and the desktop's in the Windows and the macOS editor; other platforms have
// none. Main thread only.

namespace overture {

class Copy {
public:
    static void CopyTextToClipboard(const std::string& text);
};

class Paste {
public:
    /// Null only if the host answers so.
    static HostText PasteTextFromClipboard();
};

}  // namespace overture
