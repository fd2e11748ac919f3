#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace overture {

/// Gives its node's text a quarter turn, with width and height swapped, for languages that are written
/// vertically. The node's `TextLocalizer` drives it.
class TransformedTextLocalizer final : public Component {
public:
    static void Describe(TypeBuilder<TransformedTextLocalizer>& type);

    /// Turns never add up. A language in both lists turns right. Does nothing on a node without a text.
    void SetLanguage(const std::string& langCode);

private:
    /// By +90 degrees for 1, which is "right", and by -90 for -1.
    void Turn(int quarters);

    std::vector<std::string> leftRotateLangList_, rightRotateLangList_;
    int quartersTurned_ = 0;
};

}  // namespace overture
