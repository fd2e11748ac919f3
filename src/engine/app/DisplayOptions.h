#pragma once

#include <string>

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
};

}  // namespace overture::engine
