/*
 * Keeps the layer names in one list, where a name's index is its layer number.
 */
#include "engine/scene/Layers.h"

#include <algorithm>

#include "engine/base/Error.h"

namespace overture::engine {
namespace {

std::vector<std::string> layerNames = {"Default", "UI"};

}  // namespace

void Layers::Define(std::vector<std::string> names) {
    if (names.size() > kCount) throw OutOfRangeError("there can be at most {} layers", kCount);
    layerNames = std::move(names);
}

std::optional<int> Layers::Find(std::string_view name) {
    const auto found = std::ranges::find(layerNames, name);
    // An empty name marks a gap: with "A", "", "B", the name "B" is layer 2 and "" finds nothing.
    if (name.empty() || found == layerNames.end()) return std::nullopt;
    return static_cast<int>(found - layerNames.begin());
}

}  // namespace overture::engine
