/*
 * Connects the UI to the engine's asset and type registries: one function registers the font
 * decoder with its file extensions, the other adds the component types to a module.
 */
#include "engine/ui/UiTypes.h"

#include "engine/reflect/Module.h"
#include "engine/scene/AssetSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/EventRelay.h"
#include "engine/ui/FlagAnimator.h"
#include "engine/ui/Groups.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalStack.h"

namespace overture::engine {
namespace {

// The font takes over the file's bytes by move, so only the path may be used after that.
std::shared_ptr<Font> DecodeFont(AssetFile file) {
    try {
        return std::make_shared<Font>(std::move(file.content));
    } catch (const FormatError& error) {
        // The font's own error knows just the bytes, so the path is put in front to tell which
        // file failed.
        throw FormatError("{}: {}", file.path, error.Message());
    }
}

}  // namespace

void RegisterUiFormats() {
    AssetFormat::Register(TypeOf<Font>(), {.extensions = {".ttf", ".otf", ".ttc"}, .decode = DecodeFont});
}

void ListUiTypes(Module& module) {
    module.Add<Canvas, Image, TextureImage, Text, OpacityGroup, Clip, VerticalStack, FitToContent>()
        .Add<Button, Toggle, Slider, DropDown, ScrollBar, ScrollArea, FlagAnimator, EventRelay>();
}

}  // namespace overture::engine
