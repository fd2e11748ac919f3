#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/reflect/Value.h"

namespace overture {

class JsonData;
class ReleaseBatch;

/// Shares a node of a JSON tree. JSON null is the reference without a node; using that one as a node
/// throws `NullValueError`. A node lives while it has a reference, and may be dropped on any thread.
///
///     JsonRef reward = JsonRef::New();
///     reward->Set("coins", 30);
///     int level = config["player"]->TryGet("level", 1);
class JsonRef {
public:
    JsonRef() = default;
    JsonRef(std::nullptr_t) {}
    JsonRef(const JsonRef& other) noexcept : node_(other.node_) {
        if (node_) Share(node_);
    }
    JsonRef(JsonRef&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
    JsonRef& operator=(const JsonRef& other) noexcept { return *this = JsonRef(other); }
    JsonRef& operator=(JsonRef&& other) noexcept {
        std::swap(node_, other.node_);
        return *this;
    }
    ~JsonRef() {
        if (node_) Unshare(node_);
    }

    /// Each makes a new node of its kind. A flag must be a `bool` itself, so that a pointer, which would
    /// convert to one, does not compile.
    template <std::same_as<bool> Flag>
    JsonRef(Flag value) : JsonRef(MakeFlag(value)) {}
    JsonRef(double value);
    JsonRef(std::int32_t value);
    JsonRef(std::int64_t value);
    JsonRef(std::string text);
    /// A null pointer gives a `String` node without a text, which is written as null.
    JsonRef(const char* text);

    /// A new node that has no kind yet.
    static JsonRef New();
    /// Null and nodes stay what they are; any other value becomes a node as in `JsonData(Value)`.
    static JsonRef Wrap(const Value& value);

    JsonData* Get() const { return node_; }
    /// Whether there is a node. For the value of a flag, ask the node.
    explicit operator bool() const { return node_ != nullptr; }

    JsonData* operator->() const {
        if (!node_) ThrowNull();
        return node_;
    }
    JsonData& operator*() const { return *operator->(); }

    JsonRef operator[](std::string_view key) const;
    JsonRef operator[](int position) const;

    /// Whether both are the very same node. `JsonData::Equals` compares values.
    bool operator==(const JsonRef&) const = default;

    /// Leaves the reference null, as the destructor would, and gives back the memory of a node that it
    /// held last into the batch.
    void Drop(ReleaseBatch& batch) noexcept {
        JsonData* node = std::exchange(node_, nullptr);
        if (node && ReleaseShare(node)) Destroy(node, batch);
    }

private:
    friend class NodeArena;

    /// Takes the first share of a node that has none.
    explicit JsonRef(JsonData* node) noexcept;

    static void Share(JsonData* node) noexcept;
    /// Gives up a share, and answers whether it was the last.
    static bool ReleaseShare(JsonData* node) noexcept;
    /// Destroys the node with its last share.
    static void Unshare(JsonData* node) noexcept;
    static void Destroy(JsonData* node, ReleaseBatch& batch) noexcept;
    static JsonRef MakeFlag(bool value);
    [[noreturn]] static void ThrowNull();

    JsonData* node_ = nullptr;
};

}  // namespace overture
