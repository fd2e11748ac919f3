#pragma once

#include <concepts>

#include "core/SceneObject.h"
#include "engine/base/Signal.h"
#include "engine/ui/Canvas.h"

namespace overture {

/// The component of the launcher's canvas, which outlives the boot scene. It shows and removes pages: copies
/// of templates, named after their class, under the child "$NormalLayer". Main thread only.
class LauncherUiManager final : public SceneObject<LauncherUiManager>, public engine::LayoutParticipant {
public:
    /// Puts a new page in front of the others, and gives its T; absent if the template has none.
    ///
    /// Without `original` it copies the built-in template "T", or else "T/T", and throws
    /// `FileNotFoundError` when there is neither.
    template <std::derived_from<Component> T>
    Ref<T> Show(Ref<Node> original = {}) {
        const Ref<Node> page = ShowPage(TypeOf<T>().Name(), std::move(original));
        return page->Get<T>();
    }

    /// Destroys the oldest page of that class, if there is one, at the end of the frame.
    template <std::derived_from<Component> T>
    void Remove() {
        RemovePage(TypeOf<T>().Name());
    }

    Ref<engine::Canvas> Canvas();

    Signal<> CanvasSizeChnaged;

private:
    void OnCreate() override { GetNode().KeepAcrossScenes(); }
    void OnResized() override { CanvasSizeChnaged.Emit(); }

    Ref<Node> ShowPage(std::string_view name, Ref<Node> original);
    void RemovePage(std::string_view name);
    Ref<Node> NormalLayer();

    Ref<Node> normalLayer_;
    Ref<engine::Canvas> canvas_;
};

}  // namespace overture
