/*
 * Builds nodes and components from a JSON document below a given holder. ReadNode goes down the
 * tree, sets names, flags and placement at once, and adds the listed components bare, each
 * remembered with its JSON. ReadComponentFields fills them in afterwards, when the nodes that a
 * path may name exist. Both steps run inside the ReadDocument callback, because the remembered
 * pointers lead into the document it passes.
 */
#include "engine/scene/NodeReader.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/base/Error.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Layers.h"
#include "engine/scene/LayoutRect.h"

namespace overture::engine {
namespace {

using Json = FieldReader::Json;

/// Makes all nodes and components first and sets the fields afterwards, since those may point forwards.
class NodeReader {
public:
    NodeReader(FieldReader& fields, const Node& holder) : fields_(fields), holder_(holder) {}

    void ReadNode(const Json& json, Node& parent) {
        FieldReader::Expect(json.is_object(), "a node", json);
        Node& node = *Node::Create("", parent);
        // The name is read ahead of the other members, so that an error in any of them can be
        // reported under it. ReadMember later lets the key pass without doing anything.
        if (json.contains("name"))
            fields_.At("name", [&] { node.SetName(fields_.Read<std::string>(json["name"])); });
        fields_.At(node.Name(), [&] {
            for (const auto& member : json.items()) ReadMember(member.key(), member.value(), node);
        });
    }

    void ReadNodes(const Json& json, Node& parent) {
        FieldReader::Expect(json.is_array(), "an array of nodes", json);
        for (const Json& child : json) ReadNode(child, parent);
    }

    /// Paths in the fields start at `origin`.
    void ReadComponentFields(Node& origin) {
        // Both "." and the empty path mean the origin. In a template that is its topmost node; in
        // a scene it is the holder, which is no part of the file and so counts as not found.
        fields_.SetNodeFinder([&](std::string_view path) {
            Node* node = origin.Find(path == "." ? "" : path).Get();
            return node == &holder_ ? nullptr : node;
        });
        for (const auto& [component, json] : components_) {
            fields_.At(component->GetNode().FullPath() + " > " + component->GetType().FullName(), [&] {
                if (json->contains("enabled")) component->SetEnabled(fields_.Read<bool>((*json)["enabled"]));
                fields_.ReadFields(*json, Value::Borrow(*component), {"type", "enabled"});
            });
        }
    }

private:
    void ReadMember(const std::string& key, const Json& json, Node& node) {
        // Handled outside `At`, so the place in an error goes from node name to node name without
        // this key.
        if (key == "children") return ReadNodes(json, node);
        fields_.At(key, [&] {
            if (key == "active") return node.SetActive(fields_.Read<bool>(json));
            if (key == "layer") return node.SetLayer(ReadLayer(json));
            if (key == "position") return node.SetLocalPosition(fields_.Read<Vec3>(json));
            // The file gives degrees: 90 becomes about 1.5708.
            if (key == "rotation") return node.SetLocalRotation(glm::radians(fields_.Read<Vec3>(json)));
            if (key == "scale") return ReadScale(json, node);
            // Filled in at once, unlike the listed components. A position read before this keeps
            // only its depth, since x and y now follow the anchors; one read later goes into the
            // anchored position.
            if (key == "rect") return fields_.ReadFields(json, Value::Borrow(*node.Add<LayoutRect>()));
            if (key == "components") return AddComponents(json, node);
            if (key != "name") throw FormatError("a node has no such key");
        });
    }

    void ReadScale(const Json& json, Node& node) {
        Vec3 scale(1);  // So that two numbers leave the depth alone.
        fields_.Read(json, Value::Borrow(scale));
        node.SetLocalScale(scale);
    }

    // Takes a number or a layer's name. The range of a number is checked by SetLayer.
    int ReadLayer(const Json& json) {
        if (!json.is_string()) return fields_.Read<int>(json);
        const std::optional<int> layer = Layers::Find(json.get<std::string>());
        if (!layer) throw FormatError("there is no layer {}", json.dump());
        return *layer;
    }

    void AddComponents(const Json& json, Node& node) {
        FieldReader::Expect(json.is_array(), "an array of components", json);
        for (const Json& component : json) {
            // Keeps a pointer into the document, so the JSON must stay alive and unchanged until
            // ReadComponentFields is done.
            components_.emplace_back(node.Add(fields_.ReadType(component)).Get(), &component);
        }
    }

    FieldReader& fields_;
    const Node& holder_;
    std::vector<std::pair<Component*, const Json*>> components_;
};

}  // namespace

void ReadSceneNodes(const AssetFile& file, Node& holder) {
    FieldReader fields(file.path, &file.source);
    fields.ReadDocument(AsText(file.content), [&](const Json& json) {
        // The size check turns away a document with further members beside the nodes.
        FieldReader::Expect(json.contains("nodes") && json.size() == 1, "an object with just \"nodes\"",
                            json);
        NodeReader reader(fields, holder);
        reader.ReadNodes(json["nodes"], holder);
        // Paths start at the holder here, so they begin with the name of a topmost node.
        reader.ReadComponentFields(holder);
    });
}

void ReadTemplateNodes(const AssetFile& file, Node& holder) {
    FieldReader fields(file.path, &file.source);
    fields.ReadDocument(AsText(file.content), [&](const Json& json) {
        NodeReader reader(fields, holder);
        reader.ReadNode(json, holder);
        // The document is itself one node, and paths start at it. The holder must have been empty,
        // or its first child would be another node.
        reader.ReadComponentFields(holder.Child(0));
    });
}

}  // namespace overture::engine
