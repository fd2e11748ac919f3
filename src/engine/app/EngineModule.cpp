/*
 * Ties file extensions to the asset types they load as, and names the component types that belong
 * to the engine's own module. The formats are registered at once, those of text, templates and
 * sprite sheets before those of media, graphics and UI, while the types are listed by a callback
 * handed to Modules.
 */
#include "engine/app/EngineModule.h"

#include "engine/gfx/GraphicsTypes.h"
#include "engine/media/AudioSource.h"
#include "engine/media/MediaFormats.h"
#include "engine/media/VideoPlayer.h"
#include "engine/packages/SpriteSheet.h"
#include "engine/reflect/Module.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiTypes.h"

namespace overture::engine {
namespace {

void RegisterAssetFormats() {
    AssetFormat::Register(TypeOf<TextAsset>(),
                          {{".json", ".txt", ".csv", ".bytes"}, [](AssetFile file) {
                               // The file is taken by value so that its content can be moved into
                               // the asset.
                               return std::make_shared<TextAsset>(std::move(file.content));
                           }});
    AssetFormat::Register(TypeOf<Template>(),
                          {{std::string(Template::kExtension)},
                           [](const AssetFile& file) { return std::make_shared<Template>(file); }});
    AssetFormat::Register(TypeOf<SpriteSheet>(), {{std::string(SpriteSheet::kExtension)}});
}

void ListTypes(Module& module) {
    module.Add<LayoutRect>();
    module.Add<AudioSource, VideoPlayer>();
    ListGraphicsTypes(module);
    ListUiTypes(module);
}

}  // namespace

void AddEngineModule() {
    RegisterAssetFormats();
    RegisterMediaFormats();
    RegisterGraphicsFormats();
    RegisterUiFormats();
    Modules::Add("Overture.Engine", ListTypes);
}

}  // namespace overture::engine
