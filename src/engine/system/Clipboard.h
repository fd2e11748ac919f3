#pragma once

#include <string>

namespace overture::engine {

/// The desktop's clipboard. Without a display there is none, and the text stays within this process.
/// Main thread only.
class Clipboard {
public:
    /// Empty when the clipboard holds no text.
    static std::string Text();
    static void SetText(const std::string& text);
};

}  // namespace overture::engine
