/*
 * Shows the chosen option in a caption and builds the list of options from scratch at each
 * opening. `Open` adds a popup over the canvas, fills it with one button per option and places it;
 * `Close` destroys it all. Picking an entry closes the list and then sets the index, which updates
 * the caption and emits `changed`. While the list is open, it is placed anew in every late update.
 */
#include "engine/ui/DropDown.h"

#include <algorithm>
#include <utility>

#include "engine/base/Error.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollArea.h"

namespace overture::engine {

namespace {

// In units.
constexpr float kGapToList = 6;
constexpr float kListPadding = 8;
constexpr float kTextIndent = 12;
constexpr float kCornerRadius = 12;
constexpr float kShadowWidth = 28;

constexpr float kEntryHeightInFontSizes = 2.2f;
/// The half entry shows that the list goes on.
constexpr float kMostEntriesShown = 7.5f;
constexpr Color kShadowColor{0, 0, 0, 0.4f};

/// A child that fills its parent, but for a margin on each side.
LayoutRect& AddFilling(Node& parent, std::string name, Vec2 margin = Vec2(0)) {
    LayoutRect& rect = *Node::Create(std::move(name), parent)->Add<LayoutRect>();
    rect.SetAnchorMin(Vec2(0));
    rect.SetAnchorMax(Vec2(1));
    // The offset is added to the parent's size: a margin of 8 makes the child 16 smaller in each
    // dimension.
    rect.SetSizeOffset(-2.0f * margin);
    return rect;
}

/// A child as wide as its parent, which begins so far below the parent's top.
LayoutRect& AddRow(Node& parent, std::string name, float depth, float height) {
    LayoutRect& rect = AddFilling(parent, std::move(name));
    // Both anchors now lie on the parent's top edge. With the pivot at the row's top, the depth
    // counts down from there, and the size offset is the full height.
    rect.SetAnchorMin({0, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition({0, -depth});
    rect.SetSizeOffset({0, height});
    return rect;
}

Image& AddPanel(const LayoutRect& rect, Color color) {
    Image& image = *rect.GetNode().Add<Image>();
    image.SetColor(color);
    image.SetCornerRadius(kCornerRadius);
    return image;
}

}  // namespace

void DropDown::Describe(TypeBuilder<DropDown>& type) {
    type.Base<Control>()
        .Field("caption", &DropDown::caption_)
        .Field("options", &DropDown::options_)
        .Field("index", &DropDown::index_)
        .Field("listColor", &DropDown::listColor_)
        .Field("chosenColor", &DropDown::chosenColor_)
        .Method("Validate", &DropDown::Validate)
        .Private();
}

void DropDown::Validate() const {
    if (!caption_) throw ArgumentError("a drop-down needs a caption");
}

void DropDown::SetOptions(std::vector<std::string> options) {
    // The open entries were made from the old options and hold indices into them, so they must go
    // first.
    Close();
    options_ = std::move(options);
    ShowCaption();
}

void DropDown::SetIndex(int index) {
    // The new index is stored either way, but picking the option that is already chosen emits
    // nothing.
    if (std::exchange(index_, index) == index) return;
    ShowCaption();
    changed.Emit(index);
}

void DropDown::OnEnable() {
    Control::OnEnable();
    ShowCaption();
}

void DropDown::OnDisable() {
    Close();
}

void DropDown::OnLateUpdate() {
    // The control moves when the window is resized.
    if (IsOpen()) PlaceList();
}

void DropDown::OnActivate() {
    if (!IsOpen() && caption_ && !options_.empty()) Open();
}

void DropDown::ShowCaption() const {
    // The test for below 0 is needed, because `cmp_less` finds -1 less than any size.
    const bool isOption = index_ >= 0 && std::cmp_less(index_, options_.size());
    if (caption_) caption_->SetContent(isOption ? options_[index_] : "");
}

void DropDown::Open() {
    // The control needs a canvas above it. The popup becomes that canvas's child, not the
    // control's, so that it can cover the whole canvas.
    popup_ = AddFilling(GetNode().GetAbove<Canvas>()->GetNode(), "DropDownPopup").GetNode();
    popup_->Add<Image>()->SetColor({.a = 0});
    popup_->Add<Button>()->clicked.Connect(*this, [this] { Close(); });

    list_ = Node::Create("List", popup_)->Add<LayoutRect>();
    Node& list = list_->GetNode();
    AddPanel(AddFilling(list, "Shadow"), kShadowColor).SetSoftness(kShadowWidth);
    AddPanel(AddFilling(list, "Panel"), listColor_);
    Node& viewport = AddFilling(list, "Viewport", Vec2(kListPadding)).GetNode();
    LayoutRect& content = AddRow(viewport, "Content", 0, options_.size() * EntryHeight());
    for (int index = 0; std::cmp_less(index, options_.size()); ++index) AddEntry(content.GetNode(), index);
    // It must follow the entries, which determine `widestEntry_`, and precede the scroll position,
    // which reads the list's size.
    PlaceList();

    // The chosen entry comes to the middle, as far as the scroll area lets it.
    content.SetAnchoredPosition({0, (index_ + 0.5f) * EntryHeight() - list_->Size().y / 2});
    list.Add<ScrollArea>()->SetContent(content);
}

void DropDown::Close() {
    // Emptied first, so that `IsOpen` is already false while the nodes go, and a second call does
    // nothing.
    const Ref<Node> popup = std::exchange(popup_, {});
    if (!popup) return;
    popup->SetActive(false);
    popup->Destroy();
}

void DropDown::AddEntry(Node& content, int index) {
    LayoutRect& row = AddRow(content, "Entry", index * EntryHeight(), EntryHeight());
    AddPanel(row, index == index_ ? chosenColor_ : listColor_);
    row.GetNode().Add<Button>()->clicked.Connect(*this, [this, index] {
        // Closed before the index changes, so listeners to `changed` find the list closed and may
        // set new options.
        Close();
        SetIndex(index);
    });

    Text& text = *AddFilling(row.GetNode(), "Label", {kTextIndent, 0}).GetNode().Add<Text>();
    text.SetContent(options_[index]);
    text.SetFont(caption_->GetFont());
    text.SetFontSize(caption_->FontSize());
    text.SetColor(caption_->GetColor());
    text.SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
    text.SetWraps(false);
    // Measured after the font, size and wrapping are set. Entry 0 restarts the maximum, which may
    // be left from an earlier opening.
    widestEntry_ = std::max(index == 0 ? 0 : widestEntry_, *text.PreferredSize(Axis::Horizontal));
}

void DropDown::PlaceList() const {
    // Everything here is measured in the popup's space, where y rises.
    const Rect screen = popup_->Layout()->LocalRect();
    const Bounds control = GetNode().Layout()->BoundsIn(*popup_);
    const float roomBelow = control.min.y - screen.y - kGapToList;
    const float roomAbove = screen.Max().y - control.max.y - kGapToList;

    const float entries = std::min(static_cast<float>(options_.size()), kMostEntriesShown);
    // Ten options at font size 20 show 7.5 entries: 330 plus 16 of padding. The larger of the two
    // rooms is the limit.
    const float height = std::min(entries * EntryHeight() + 2 * kListPadding, std::max(roomBelow, roomAbove));
    const float width =
        std::min(std::max(control.Size().x, widestEntry_ + 2 * (kListPadding + kTextIndent)), screen.width);
    // Moved left as far as needed to end on the screen, but not past its left edge.
    const float left = std::max(std::min(control.min.x, screen.Max().x - width), screen.x);
    const float bottom =
        height <= roomBelow ? control.min.y - kGapToList - height : control.max.y + kGapToList;

    list_->SetPivot(Vec2(0));
    list_->SetAnchoredPosition({left, bottom});
    list_->SetSizeOffset({width, height});
}

float DropDown::EntryHeight() const {
    return caption_->FontSize() * kEntryHeightInFontSizes;
}

}  // namespace overture::engine
