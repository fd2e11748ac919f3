/*
 * Copies and pastes text through the engine's clipboard in the Windows and macOS editors, and
 * through the host's CopyProxy and PasteProxy on Android and iOS.
 */
#include "native/Clipboard.h"

#include "engine/system/Clipboard.h"
#include "engine/system/System.h"
#include "native/NativeBridge.h"

namespace overture {
namespace {

bool UsesDesktopClipboard() {
    const engine::Platform platform = engine::System::GetPlatform();
    return platform == engine::Platform::Editor || platform == engine::Platform::MacOsEditor;
}

}  // namespace

void Copy::CopyTextToClipboard(const std::string& text) {
    if (UsesDesktopClipboard()) engine::Clipboard::SetText(text);
    if (NativeBridge::IsSupported()) NativeBridge::Call("CopyProxy", "Copy", text);
}

HostText Paste::PasteTextFromClipboard() {
    if (UsesDesktopClipboard()) return engine::Clipboard::Text();
    // On a platform with neither clipboard, pasting gives empty text, not null.
    return NativeBridge::IsSupported() ? NativeBridge::Call("PasteProxy", "Paste", "") : "";
}

}  // namespace overture
