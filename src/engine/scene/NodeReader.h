#pragma once

#include "engine/scene/AssetSource.h"
#include "engine/scene/Node.h"

// Both build the file's nodes below a holder that is not active, and throw a `FormatError` that names the
// file and the place.

namespace overture::engine {

void ReadSceneNodes(const AssetFile& file, Node& holder);
void ReadTemplateNodes(const AssetFile& file, Node& holder);

}  // namespace overture::engine
