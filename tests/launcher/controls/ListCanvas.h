#pragma once

#include <map>

#include "engine/ui/TestCanvas.h"
#include "launcher/controls/ScrollView.h"

namespace overture::test {

/// A canvas with one scroll view, 400 by 450, whose template is 100 by 100.
class ListCanvas : public TestCanvas {
public:
    static constexpr Vec2 kMiddle{250, 525};

    /// `fields` are the view's further fields as JSON, and `extras` its further children.
    void Open(std::string_view fields, std::string_view extras = "") {
        const std::string view = fmt::format(
            R"({{"type": "ScrollView", "m_Content": "List/Viewport/Content", "m_Template": "List/Row", {}}})",
            fields);
        const std::string viewport = R"({"name": "Viewport", "children": [{"name": "Content", "rect": {}}],
            "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1]}},)";
        const std::string row = Box("Row", {0, 0, 100, 100}, R"({"type": "Image"})");
        Show(Box("List", {50, 300, 400, 450}, view, viewport + row + std::string(extras)));
        list = At<ScrollView>("List");
        list->onItemRender.Connect([this](int index, Node& item) {
            rendered.push_back(index);
            shownBy[item.InstanceId()] = index;
        });
    }

    /// The same, with margins of 0 unless the fields give some, and stepped until the list has started.
    void Start(std::string fields, std::string_view extras = "") {
        if (fields.find("m_Margin") == std::string::npos) fields += R"(, "m_Margin": {})";
        Open(fields, extras);
        game.Step(2);
    }

    Node& Content() const { return list->Content()->GetNode(); }
    Vec2 Position() const { return list->Content()->AnchoredPosition(); }
    void Settle() { game.Step(300); }
    std::vector<int> TakeRendered() { return std::exchange(rendered, {}); }

    Ref<ScrollView> list;
    std::vector<int> rendered;
    /// What each item object was last filled with, by its id.
    std::map<int, int> shownBy;
};

}  // namespace overture::test
