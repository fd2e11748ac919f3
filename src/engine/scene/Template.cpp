/*
 * Reads a template file into a holder node that belongs to no scene.
 */
#include "engine/scene/Template.h"

#include "engine/scene/NodeReader.h"

namespace overture::engine {

Template::Template(const AssetFile& file) : holder_(Node::CreateHolder(nullptr)) {
    ReadTemplateNodes(file, *holder_);
}

}  // namespace overture::engine
