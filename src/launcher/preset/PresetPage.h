#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/ui/VerticalStack.h"
#include "launcher/preset/DashboardItemView.h"

namespace overture {

/// The page that developer mode shows before the boot goes on: a row for each marked property of every
/// `PresetModel`. Changing a control writes its property at once. Main thread only.
class PresetPage : public Component {
public:
    using Property = engine::Property;

    static void Describe(TypeBuilder<PresetPage>& type);

    /// What the "ok" button does.
    static inline std::function<void()> okHandler;

    /// The marked properties by kind of row, found when the page is created.
    std::vector<const Property*> selectPropertyList, labelPropertyList, checkboxPropertyList;

    /// Takes "ok", "useDefault", "cleanBundle" and "cleanPrefs", and ignores anything else.
    void OnButton(std::string_view msg);
    /// Builds the rows anew.
    void Refresh() { RefreshItemList(); }
    void UseDefault() const;
    void CleanBundle() const;

    const std::vector<const Type*>& ModelTypeList();
    engine::VerticalStack& ItemRoot();
    DashboardItemView& Template_dashboardItemView();

    /// Null when the model names no default.
    static Value GetDefaultOfProperty(const Property& property);
    /// Throws when the model has no method for it, or that gives no list.
    static std::vector<Value> GetOptionListOfProperty(const Property& property);
    static void TryInvokeDeleteCacheMethodOfProperty(const Property& property);

private:
    void OnCreate() override { FetchOptionsMenmber(); }
    void OnEnable() override { RefreshItemList(); }

    void FetchOptionsMenmber();
    void ListByMark(const Type& model, const Property& property);
    void RefreshItemList();
    template <class Group>
    Group& CreateView(DashboardItemType viewType);
    void AddDropDownRow(const Property& property);
    void AddLabelRow(const Property& property);
    void AddCheckboxRow(const Property& property);

    Ref<engine::VerticalStack> itemRoot_;
    Ref<DashboardItemView> template_dashboardItemView_;
    std::optional<std::vector<const Type*>> modelTypeList_;
};

}  // namespace overture
