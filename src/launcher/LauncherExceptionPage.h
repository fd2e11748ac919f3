#pragma once

#include <string_view>

#include "engine/ui/ScrollArea.h"
#include "engine/ui/Text.h"

namespace overture {

/// The page on which a failed boot ends: a text to scroll through.
class LauncherExceptionPage final : public Component {
public:
    static void Describe(TypeBuilder<LauncherExceptionPage>& type);

    /// Throws `KeyNotFoundError` when the page has no node "Viewport/Content/$text_detail".
    void SetDetail(std::string_view detail);
    Ref<ScrollArea> ScrollRect() const;

private:
    Ref<Text> Text_detail();

    Ref<Text> textDetail_;
};

}  // namespace overture
