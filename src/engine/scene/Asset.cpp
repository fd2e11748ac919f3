/*
 * Decodes the stored bytes anew on each call and keeps no text.
 */
#include "engine/scene/Asset.h"

#include "engine/base/Strings.h"

namespace overture::engine {

std::string TextAsset::Text() const {
    return DecodeText(content_);
}

}  // namespace overture::engine
