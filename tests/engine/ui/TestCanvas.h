#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "engine/reflect/Module.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenQuery.h"
#include "support/TestGame.h"
#include "support/User.h"

namespace overture::test {

/// Notes the calls that templates bind to it.
struct Receiver final : Component {
    static void Describe(TypeBuilder<Receiver>& type) {
        type.Name("Receiver")
            .Base<Component>()
            .Method("OnButton", &Receiver::OnButton)
            .Method("Ping", &Receiver::Ping)
            .Method("Count", &Receiver::Count);
    }

    void OnButton(std::string message) { calls.push_back(std::move(message)); }
    void Ping() { calls.emplace_back("ping"); }
    void Count(int) {}

    std::vector<std::string> calls;
};

/// Nodes as JSON, each with a comma after it, become the inside of an array.
inline std::string_view Listed(std::string_view nodes) {
    return nodes.substr(0, nodes.rfind(','));
}

/// A node as JSON, placed by its lower left corner from that of its parent.
inline std::string Box(std::string_view name, Rect area, std::string_view components = "",
                       std::string_view children = "") {
    return fmt::format(R"({{"name": "{}", "components": [{}], "children": [{}],
        "rect": {{"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [{}, {}], "size": [{}, {}]}}}},)",
                       name, components, Listed(children), area.x, area.y, area.width, area.height);
}

/// A game with a canvas on which a unit is a pixel, and pages from JSON.
class TestCanvas {
public:
    explicit TestCanvas(engine::DisplayMode mode = engine::DisplayMode::None)
        : game({.display = {.mode = mode, .width = 640, .height = 1136}}) {
        Modules::Add("UiTests", [](Module& module) { module.Add<Receiver>(); });
        canvas->Add<Canvas>();
    }

    /// Shows a page that fills the canvas and has a `Receiver`, and lays it out.
    Node& Show(std::string_view children) {
        const std::string name = fmt::format("Page{}", ++pageCount_);
        game.WriteResource(name + ".template",
                           fmt::format(R"({{"rect": {{"anchorMin": [0, 0], "anchorMax": [1, 1]}},
            "components": [{{"type": "Receiver"}}], "children": [{}]}})",
                                       Listed(children)));
        page = engine::BuiltInResources().Load<engine::Template>(name)->Root().Copy(canvas);
        game.Step();
        return *page;
    }

    /// Of the page shown last.
    template <class T>
    T& At(std::string_view path) const {
        return *page->Find(path)->Get<T>();
    }
    Vec2 CenterOf(std::string_view path) const { return User::CenterOf(*page->Find(path)); }
    Rect BoxOf(std::string_view path) const {
        const Bounds bounds = At<LayoutRect>(path).WorldBounds();
        return {bounds.min.x, bounds.min.y, bounds.Size().x, bounds.Size().y};
    }
    std::vector<std::string> TakeCalls() const { return std::exchange(At<Receiver>("").calls, {}); }

    TestGame game;
    User user{game};
    Ref<Node> canvas = Node::Create("Canvas");
    Ref<Node> page;

private:
    int pageCount_ = 0;
};

}  // namespace overture::test
