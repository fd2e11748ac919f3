#include "native/Clipboard.h"

#include "engine/system/Clipboard.h"
#include "native/NativeBridge.h"

namespace overture {

void Copy::CopyTextToClipboard(const std::string& text) {
    if (engine::System::IsEditor()) engine::Clipboard::SetText(text);
    if (NativeBridge::IsSupported()) NativeBridge::Call("CopyProxy", "Copy", text);
}

HostText Paste::PasteTextFromClipboard() {
    if (engine::System::IsEditor()) return engine::Clipboard::Text();
    return NativeBridge::IsSupported() ? NativeBridge::Call("PasteProxy", "Paste", "") : "";
}

}  // namespace overture
