#pragma once

#include <functional>
#include <string_view>

#include "engine/ui/Text.h"

namespace overture {

/// The page of a question with two buttons. `LauncherDialogUtil` asks with it.
class LauncherDialog final : public Component {
public:
    static void Describe(TypeBuilder<LauncherDialog>& type);

    /// Activates the page, and sets its question and the labels of its buttons.
    void Set(std::string_view content, std::string_view yesStr, std::string_view noStr);
    /// What the template binds the buttons to. Exactly "yes" answers true.
    void OnButton(std::string_view msg) const;

    std::function<void(bool)> onResult;

private:
    Ref<Text> text_, yesText_, noText_;
};

}  // namespace overture
