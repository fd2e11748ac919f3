#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Curve.h"

namespace overture::engine {

enum class AnimatedProperty {
    Opacity,  ///< Of the target's `OpacityGroup`.
    Scale,
    X,  ///< Of the anchored position.
    Y,
};

void Describe(TypeBuilder<AnimatedProperty>& type);

/// Plays tracks in game time: forwards while their flag is set, and back to their start when it is cleared.
/// A track that is at rest leaves its property alone.
class FlagAnimator final : public Component {
public:
    struct Track {
        static void Describe(TypeBuilder<Track>& type);
        void Validate() const;

        std::string flag;
        Ref<Node> target;
        AnimatedProperty property = AnimatedProperty::Opacity;
        /// The property by seconds.
        Curve curve;
        float time = 0;
    };

    static void Describe(TypeBuilder<FlagAnimator>& type);

    bool Flag(std::string_view name) const { return flags_.contains(name); }
    void SetFlag(std::string_view name, bool set);

private:
    void OnUpdate() override;

    std::vector<Track> tracks_;
    std::set<std::string, std::less<>> flags_;
};

}  // namespace overture::engine

namespace overture {
using engine::FlagAnimator;
}
