#include "engine/packages/SpriteSheet.h"

#include "engine/reflect/TypeBuilder.h"

namespace overture::engine {

void SpriteSheet::Cell::Describe(TypeBuilder<Cell>& type) {
    type.Field("area", &Cell::area).Field("pivot", &Cell::pivot).Field("border", &Cell::border);
}

void SpriteSheet::Describe(TypeBuilder<SpriteSheet>& type) {
    type.Base<Asset>()
        .Field("texture", &SpriteSheet::texture_)
        .Field("pixelsPerUnit", &SpriteSheet::pixelsPerUnit_)
        .Field("sprites", &SpriteSheet::cells_)
        .Method("Validate", &SpriteSheet::Validate);
}

std::shared_ptr<Sprite> SpriteSheet::Find(std::string_view name) const {
    const auto found = sprites_.find(name);
    return found == sprites_.end() ? nullptr : found->second;
}

void SpriteSheet::Validate() {
    for (const auto& [name, cell] : cells_) {
        auto& sprite = sprites_[name];
        sprite = std::make_shared<Sprite>(texture_, cell.area, cell.pivot, pixelsPerUnit_, cell.border);
        sprite->SetName(name);
    }
}

}  // namespace overture::engine
