/*
 * Turns a page name into a node under the normal layer and finds it again by that name. ShowPage
 * copies the given node or a built-in template, and RemovePage looks the name up among the layer's
 * nodes. The canvas and the layer are looked up at first use and then kept.
 */
#include "launcher/LauncherUiManager.h"

#include "core/linker/CodeLinkerUtil.h"
#include "engine/scene/Template.h"

namespace overture {

namespace {

std::shared_ptr<engine::Template> LoadPageTemplate(std::string_view name) {
    engine::AssetSource& resources = engine::BuiltInResources();
    if (auto found = resources.Load<engine::Template>(name)) return found;
    // For "Shop" this tries "Shop/Shop", a template inside a folder of its own name.
    if (auto found = resources.Load<engine::Template>(fmt::format("{0}/{0}", name))) return found;
    throw FileNotFoundError("[LauncherUiManager] Can't find template: {}", name);
}

}  // namespace

Ref<engine::Canvas> LauncherUiManager::Canvas() {
    if (!canvas_) canvas_ = GetNode().Get<engine::Canvas>();
    return canvas_;
}

Ref<Node> LauncherUiManager::ShowPage(std::string_view name, Ref<Node> original) {
    const auto builtIn = original ? nullptr : LoadPageTemplate(name);
    Ref<Node> page = (builtIn ? builtIn->Root() : *original).Copy(NormalLayer());
    // RemovePage searches by this name, so a copy under another one would not be found.
    page->SetName(std::string(name));
    return page;
}

void LauncherUiManager::RemovePage(std::string_view name) {
    if (const Ref<Node> page = NormalLayer()->Find(name)) page->Destroy();
}

Ref<Node> LauncherUiManager::NormalLayer() {
    if (!normalLayer_) normalLayer_ = CodeLinkerUtil::FindByPath(GetNode(), "$NormalLayer");
    return normalLayer_;
}

}  // namespace overture
