#include "support/VirtualDisplay.h"

#include <cstdlib>

#include "engine/base/Strings.h"

namespace overture::test {

// The server picks a free display and writes its number when it is ready. Its warnings would be mixed in.
VirtualDisplay::VirtualDisplay()
    : server_(
          {"sh", "-c", "exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null"}) {
    server_.WaitForOutput("\n");
    setenv("DISPLAY", (":" + std::string(engine::Trim(server_.Output()))).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // This desktop has no session bus. Left to search for one, the D-Bus library leaks.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace overture::test
