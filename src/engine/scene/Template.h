#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/AssetSource.h"
#include "engine/scene/Node.h"

namespace overture::engine {

/// A tree of nodes that is in no scene and never wakes, kept to be copied: `Root().Copy(parent)`.
class Template final : public Asset {
public:
    static constexpr std::string_view kExtension = ".template";

    /// Throws `FormatError`, naming the file and the place.
    explicit Template(const AssetFile& file);

    Node& Root() const { return holder_->Child(0); }

private:
    std::unique_ptr<Node> holder_;
};

}  // namespace overture::engine
