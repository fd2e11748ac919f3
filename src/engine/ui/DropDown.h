#pragma once

#include <string>
#include <vector>

#include "engine/base/Signal.h"
#include "engine/scene/LayoutRect.h"
#include "engine/ui/Control.h"

namespace overture::engine {

/// Shows the chosen one of some options in its caption. A click opens the list of them all, over everything
/// else on the canvas and in the caption's style; a click outside the list closes it.
class DropDown final : public Control {
public:
    static void Describe(TypeBuilder<DropDown>& type);

    /// Closes the list, and keeps the index.
    void SetOptions(std::vector<std::string> options);

    /// With an index that is no option's, such as -1, the caption is empty.
    int Index() const { return index_; }
    void SetIndex(int index);

    /// Raised by every change of the index, whether the user or code made it.
    Signal<int> changed;

    bool IsOpen() const { return static_cast<bool>(popup_); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    void OnActivate() override;
    void Validate() const;

    void ShowCaption() const;
    void Open();
    void Close();
    void AddEntry(Node& content, int index);
    void PlaceList() const;
    float EntryHeight() const;

    std::vector<std::string> options_;
    int index_ = 0;
    Ref<Text> caption_;
    Color listColor_;
    Color chosenColor_{0.42f, 0.55f, 1, 0.3f};
    /// Covers the canvas, to catch the click that closes it.
    Ref<Node> popup_;
    Ref<LayoutRect> list_;
    float widestEntry_ = 0;
};

}  // namespace overture::engine

namespace overture {
using engine::DropDown;
}
