/*
 * Switches a row between its three groups of controls and colours a control by whether its value
 * is the default. SetViewType hides all groups and then shows the one that GetViewGroup finds for
 * the type. The references listed in the Describe methods must be set before the other methods are
 * called.
 */
#include "launcher/preset/DashboardItemView.h"

#include "engine/base/Error.h"
#include "engine/ui/Image.h"

namespace overture {
namespace {

Color ControlColor(bool isDefault) {
    // The default-built colour leaves the control untinted.
    return isDefault ? Color{} : Color::Parse("#6B8BFF");
}

}  // namespace

void DashboardItemDropDownGroup::Describe(TypeBuilder<DashboardItemDropDownGroup>& type) {
    type.Base<Component>()
        .Field("headlabel", &DashboardItemDropDownGroup::headlabel)
        .Field("dropdown", &DashboardItemDropDownGroup::dropdown);
}

void DashboardItemDropDownGroup::SetIsDefault(bool isDefault) const {
    dropdown->GetNode().Get<engine::Image>()->SetColor(ControlColor(isDefault));
}

void DashboardItemLabelGroup::Describe(TypeBuilder<DashboardItemLabelGroup>& type) {
    type.Base<Component>()
        .Field("headLabel", &DashboardItemLabelGroup::headLabel)
        .Field("valueLabel", &DashboardItemLabelGroup::valueLabel);
}

void DashboardItemCheckboxGroup::Describe(TypeBuilder<DashboardItemCheckboxGroup>& type) {
    type.Base<Component>()
        .Field("headLabel", &DashboardItemCheckboxGroup::headLabel)
        .Field("toggle", &DashboardItemCheckboxGroup::toggle);
}

void DashboardItemCheckboxGroup::SetIsDefault(bool isDefault) const {
    // The image is looked for below the toggle's node, whereas a drop-down carries it on its own
    // node.
    toggle->GetNode().GetBelow<engine::Image>()->SetColor(ControlColor(isDefault));
}

void DashboardItemView::Describe(TypeBuilder<DashboardItemView>& type) {
    type.Base<Component>()
        .Field("dropdownGroup", &DashboardItemView::dropdownGroup)
        .Field("labelGroup", &DashboardItemView::labelGroup)
        .Field("checkboxGroup", &DashboardItemView::checkboxGroup);
}

void DashboardItemView::SetViewType(DashboardItemType viewType) {
    // Stored first, because ActivedGroup at the end reads it to pick the group to show.
    viewType_ = viewType;
    dropdownGroup->GetNode().SetActive(false);
    labelGroup->GetNode().SetActive(false);
    checkboxGroup->GetNode().SetActive(false);
    ActivedGroup().SetActive(true);
}

Node& DashboardItemView::GetViewGroup(DashboardItemType viewType) const {
    switch (viewType) {
        case DashboardItemType::DropDown: return dropdownGroup->GetNode();
        case DashboardItemType::Label: return labelGroup->GetNode();
        case DashboardItemType::Checkbox: return checkboxGroup->GetNode();
    }
    // Reached by a number cast to the enum that matches no enumerator, such as 3. A new kind of
    // row needs a case above and a group to return.
    throw ArgumentError("[DashbaordItemView] unsupport view type: {}", static_cast<int>(viewType));
}

}  // namespace overture
