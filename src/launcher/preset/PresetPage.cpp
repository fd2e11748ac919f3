/*
 * Builds the developer preset page from reflection. FetchOptionsMenmber sorts the marked
 * properties of the PresetModel classes into three lists, and RefreshItemList makes a row for each
 * entry, so the lists must be fetched before rows can appear. A change in a row is written
 * straight to its property, and the row is tinted again by comparing the value with the default.
 * OnButton handles the page's commands by name.
 */
#include "launcher/preset/PresetPage.h"

#include <algorithm>

#include "core/ReflectionUtil.h"
#include "core/TransformUtil.h"
#include "core/linker/CodeLinkerUtil.h"
#include "engine/base/Log.h"
#include "engine/packages/DownloadCache.h"
#include "engine/system/KeyValueStore.h"
#include "launcher/preset/PresetModel.h"

namespace overture {
namespace {

using engine::Method;
using engine::Property;

const Method* FindCompanion(const Property& property, std::string_view suffix) {
    // For the property Env and the suffix "_GetDefault" this looks for Env_GetDefault on the class
    // that declares Env.
    const Method* method = property.DeclaringType().FindMethod(property.Name() + std::string(suffix));
    // Companions are invoked without an object, so one that is not public and static counts as
    // absent.
    return method && method->IsPublic() && method->IsStatic() ? method : nullptr;
}

/// A row whose property has no default keeps the template's colour.
void ColorRow(const auto& group, const Property& property, const Value& current) {
    const Value byDefault = PresetPage::GetDefaultOfProperty(property);
    if (!byDefault.IsNull()) group.SetIsDefault(current == byDefault);
}

}  // namespace

void PresetPage::Describe(TypeBuilder<PresetPage>& type) {
    type.Base<Component>().Method("OnButton", &PresetPage::OnButton).Method("Refresh", &PresetPage::Refresh);
}

void PresetPage::OnButton(std::string_view msg) {
    if (msg == "ok") {
        if (!okHandler) throw InvalidOperationError("[DashboardPage] okHandler not set yet");
        std::function<void()>{okHandler}();  // A copy, since what it sets going may replace it.
    } else if (msg == "useDefault") {
        // The stored values go first; the rows are then built anew and read what the properties
        // return without them.
        UseDefault();
        RefreshItemList();
    } else if (msg == "cleanBundle") {
        CleanBundle();
    } else if (msg == "cleanPrefs") {
        // This is not limited to the listed properties: the call names no key.
        engine::KeyValueStore::Clear();
        RefreshItemList();
    }
}

void PresetPage::UseDefault() const {
    // Label rows are left out, as they only display a value. A property without the companion is
    // passed over.
    for (const Property* property : selectPropertyList) TryInvokeDeleteCacheMethodOfProperty(*property);
    for (const Property* property : checkboxPropertyList) TryInvokeDeleteCacheMethodOfProperty(*property);
}

void PresetPage::CleanBundle() const {
    if (engine::ClearDownloadCache()) {
        Log::Info("success");
    } else {
        Log::Error("[DashboardPage] the download cache could not be cleared");
    }
}

const std::vector<const Type*>& PresetPage::ModelTypeList() {
    // Searched for once. The optional tells a search not yet made from one that found nothing.
    if (!modelTypeList_) modelTypeList_ = ReflectionUtil::GetSubClassesInAllAssemblies<PresetModel>();
    return *modelTypeList_;
}

engine::VerticalStack& PresetPage::ItemRoot() {
    // Looked up on first use and kept, so the node of that name must exist under the page by then.
    if (!itemRoot_)
        itemRoot_ = CodeLinkerUtil::FindByPath(GetNode(), "$itemRoot")->Get<engine::VerticalStack>();
    return *itemRoot_;
}

DashboardItemView& PresetPage::Template_dashboardItemView() {
    if (!template_dashboardItemView_) {
        template_dashboardItemView_ =
            CodeLinkerUtil::FindByPath(GetNode(), "$template_dashboardItemView")->Get<DashboardItemView>();
    }
    return *template_dashboardItemView_;
}

Value PresetPage::GetDefaultOfProperty(const Property& property) {
    const Method* method = FindCompanion(property, "_GetDefault");
    // The null value stands for "no default", and ColorRow then leaves the row's colour alone.
    return method ? method->Invoke() : Value();
}

std::vector<Value> PresetPage::GetOptionListOfProperty(const Property& property) {
    const Method* method = FindCompanion(property, "_GetOptionList");
    // Unlike the other companions this one is required, as a drop-down has nothing to offer
    // without it.
    if (!method)
        throw KeyNotFoundError("[DashbaordPage] method: {}_GetOptionList not found", property.Name());

    const Value list = method->Invoke();
    // Null is tested first, because the type of the value is asked for next.
    if (list.IsNull() || !list.GetType().IsSequence()) {
        throw InvalidCastError(
            "[DashbaordPage] return value of method: {}, which can not cast to IList type.", method->Name());
    }
    const engine::SequenceAccess& access = list.GetType().Sequence();
    std::vector<Value> options(access.size(list.Address()));
    for (std::size_t i = 0; i < options.size(); ++i) {
        // The elements are read through the reflected element type, so a list of strings and a
        // list of numbers both work.
        options[i] = list.GetType().ElementType().Load(access.at(list.Address(), i));
    }
    return options;
}

void PresetPage::TryInvokeDeleteCacheMethodOfProperty(const Property& property) {
    if (const Method* method = FindCompanion(property, "_DeleteLocalCache")) method->Invoke();
}

void PresetPage::FetchOptionsMenmber() {
    // Emptied first, so that fetching again does not list a property twice.
    selectPropertyList.clear();
    labelPropertyList.clear();
    checkboxPropertyList.clear();
    for (const Type* model : ModelTypeList()) {
        for (const Property& property : model->Properties()) {
            // An inherited one has its row through the base.
            const bool isOwn = property.DeclaringType() == *model;
            if (isOwn && property.IsPublic() && property.IsStatic()) ListByMark(*model, property);
        }
    }
}

void PresetPage::ListByMark(const Type& model, const Property& property) {
    const auto* mark = property.FindAttribute<DashboardGuiAttribute>();
    // A property without the mark gets 0, which matches no case, and so is skipped just like a
    // Button.
    switch (mark ? mark->guiType : 0) {
        case DashboardGuiType::Options: return selectPropertyList.push_back(&property);
        case DashboardGuiType::Label: return labelPropertyList.push_back(&property);
        case DashboardGuiType::Checkbox:
            if (property.ValueType() == TypeOf<bool>()) return checkboxPropertyList.push_back(&property);
            // The property is left out, but the others are still listed.
            return Log::Error("[DashboardPage] {}.{} marked Checkbox, but value is not bool",
                              model.FullName(), property.Name());
        default: return;
    }
}

void PresetPage::RefreshItemList() {
    TransformUtil::RemoveAllChildren(ItemRoot().GetNode());
    // The template only serves to be copied and stays hidden; CreateView activates the copies.
    Template_dashboardItemView().GetNode().SetActive(false);
    // Rows are grouped by kind, drop-downs first and checkboxes last, whatever the order in which
    // the classes declare them.
    for (const Property* property : selectPropertyList) AddDropDownRow(*property);
    for (const Property* property : labelPropertyList) AddLabelRow(*property);
    for (const Property* property : checkboxPropertyList) AddCheckboxRow(*property);
}

template <class Group>
Group& PresetPage::CreateView(DashboardItemType viewType) {
    const Ref row = Template_dashboardItemView().GetNode().Copy(ItemRoot().GetNode());
    const Ref view = row->Get<DashboardItemView>();
    // The copy comes from an inactive template, so the group is chosen before the row is shown.
    view->SetViewType(viewType);
    row->SetActive(true);
    // The Group asked for must be the component that belongs to viewType, since the result is used
    // unchecked.
    return *view->ActivedGroup().Get<Group>();
}

void PresetPage::AddDropDownRow(const Property& property) {
    // Fetched before the row is made, so that a missing or unsuitable list throws without leaving
    // a half-filled row behind.
    const std::vector<Value> options = GetOptionListOfProperty(property);
    auto& group = CreateView<DashboardItemDropDownGroup>(DashboardItemType::DropDown);

    std::vector<std::string> texts(options.size());
    std::ranges::transform(options, texts.begin(), &Value::ToText);
    group.dropdown->SetOptions(std::move(texts));
    group.headlabel->SetContent(property.Name() + ":");

    const auto chosen = std::ranges::find(options, property.Get());
    // With the options A, B and C, a current value of B gives index 1, and a value not in the list
    // gives -1, for no choice.
    group.dropdown->SetIndex(chosen == options.end() ? -1 : static_cast<int>(chosen - options.begin()));
    // Connected after SetIndex, so that showing the current value does not write it back. The
    // handler keeps its own copy of the options, as the local list ends with this call, and the
    // connection is tied to the group that it refers to.
    group.dropdown->changed.Connect(group, [&group, &property, options](int index) {
        if (index < 0 || index >= std::ssize(options)) return;
        property.Set({}, options[index]);
        // Reads the property back, so the tint follows what the setter really left there.
        ColorRow(group, property, property.Get());
    });
    group.dropdown->GetNode().SetActive(true);
    ColorRow(group, property, property.Get());
}

void PresetPage::AddLabelRow(const Property& property) {
    const Value value = property.Get();
    const auto& group = CreateView<DashboardItemLabelGroup>(DashboardItemType::Label);
    group.headLabel->SetContent(property.Name() + ":");
    group.valueLabel->SetContent(value.ToText());
}

void PresetPage::AddCheckboxRow(const Property& property) {
    const Value value = property.Get();
    auto& group = CreateView<DashboardItemCheckboxGroup>(DashboardItemType::Checkbox);
    group.headLabel->SetContent(property.Name());
    // ListByMark lets only bool properties into this list, which the conversion relies on.
    group.toggle->SetOn(value.To<bool>());
    // Drops whatever is connected by now, so that a click reaches just the handler below. It comes
    // after SetOn, so the initial state is not written back by that handler.
    group.toggle->changed.DisconnectAll();
    group.toggle->changed.Connect(group, [&group, &property](bool isOn) {
        property.Set({}, Value::Of(isOn));
        // Tints by the state just clicked, without reading the property again as the drop-down
        // does.
        ColorRow(group, property, Value::Of(isOn));
    });
    ColorRow(group, property, value);
}

}  // namespace overture
