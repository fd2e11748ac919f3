#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace overture {

enum class DashboardItemType { DropDown = 0, Label = 1, Checkbox = 2 };

class DashboardItemDropDownGroup : public Component {
public:
    static void Describe(TypeBuilder<DashboardItemDropDownGroup>& type);

    /// The control is white at the default and tinted otherwise.
    void SetIsDefault(bool isDefault) const;

    Ref<Text> headlabel;
    Ref<DropDown> dropdown;
};

class DashboardItemLabelGroup : public Component {
public:
    static void Describe(TypeBuilder<DashboardItemLabelGroup>& type);

    Ref<Text> headLabel;
    Ref<Text> valueLabel;
};

class DashboardItemCheckboxGroup : public Component {
public:
    static void Describe(TypeBuilder<DashboardItemCheckboxGroup>& type);

    /// The control is white at the default and tinted otherwise.
    void SetIsDefault(bool isDefault) const;

    Ref<Text> headLabel;
    Ref<Toggle> toggle;
};

/// One row of the developer preset page. It holds a group for each kind of row and shows one of them.
class DashboardItemView : public Component {
public:
    static void Describe(TypeBuilder<DashboardItemView>& type);

    DashboardItemType ViewType() const { return viewType_; }
    void SetViewType(DashboardItemType viewType);

    Node& ActivedGroup() const { return GetViewGroup(viewType_); }
    /// Throws `ArgumentError` for a value that names no kind.
    Node& GetViewGroup(DashboardItemType viewType) const;

    Ref<DashboardItemDropDownGroup> dropdownGroup;
    Ref<DashboardItemLabelGroup> labelGroup;
    Ref<DashboardItemCheckboxGroup> checkboxGroup;

private:
    DashboardItemType viewType_ = DashboardItemType::DropDown;
};

}  // namespace overture
