#pragma once

#include <string>

#include "engine/base/Error.h"

namespace overture::engine {

enum class DisplayMode {
    None,      ///< No graphics device: nothing is drawn, though the screen has its size.
    Headless,  ///< Everything is drawn, where nobody sees it.
    Window,
};

struct DisplayOptions {
    DisplayMode mode = DisplayMode::None;
    /// The screen's size to begin with, in pixels.
    int width = 540, height = 960;
    std::string title = "Overture";
    /// Headless, false where nothing will read a picture: the frames keep their pace, and nothing is drawn.
    bool drawsHeadless = true;
};

/// A window was asked for where there is no display to open it on.
class NoDisplayError : public InvalidOperationError {
public:
    using InvalidOperationError::InvalidOperationError;
};

}  // namespace overture::engine
