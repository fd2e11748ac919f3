#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/gfx/Sprite.h"

namespace overture::engine {

/// Named sprites that share one texture, from a ".sprites" file.
class SpriteSheet final : public Asset {
public:
    static constexpr std::string_view kExtension = ".sprites";

    static void Describe(TypeBuilder<SpriteSheet>& type);

    /// Null when there is none of that name.
    std::shared_ptr<Sprite> Find(std::string_view name) const;

private:
    struct Cell {
        static void Describe(TypeBuilder<Cell>& type);

        Rect area;
        Vec2 pivot{0.5f};
        SpriteBorder border;
    };

    /// Makes the sprites, each of which checks its own cell.
    void Validate();

    std::shared_ptr<Texture> texture_;
    float pixelsPerUnit_ = 100;
    std::map<std::string, Cell> cells_;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace overture::engine
