#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "json/JsonItems.h"
#include "json/JsonRef.h"

namespace overture {

/// A member's name. Members with the same name may share it, as those of the records of one array mostly
/// do, so that each of them holds a pointer.
class JsonKey {
public:
    JsonKey() = default;
    explicit JsonKey(std::string_view name);
    JsonKey(const JsonKey& other) noexcept : text_(other.text_) {
        if (text_) text_->shares.fetch_add(1, std::memory_order_relaxed);
    }
    JsonKey(JsonKey&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
    JsonKey& operator=(const JsonKey& other) noexcept { return *this = JsonKey(other); }
    JsonKey& operator=(JsonKey&& other) noexcept {
        std::swap(text_, other.text_);
        return *this;
    }
    ~JsonKey() {
        // The last share needs no atomic step, since no other holder is left to race with.
        if (text_ && (text_->shares.load(std::memory_order_acquire) == 1 ||
                      text_->shares.fetch_sub(1, std::memory_order_acq_rel) == 1))
            Free(text_);
    }

    std::string_view View() const {
        return text_ ? std::string_view(reinterpret_cast<const char*>(text_ + 1), text_->size) : "";
    }
    operator std::string_view() const { return View(); }
    bool operator==(std::string_view name) const { return View() == name; }

private:
    /// The characters follow it.
    struct Text {
        std::atomic<std::uint32_t> shares = 1;
        std::uint32_t size = 0;
    };

    static void Free(Text* text) noexcept;

    Text* text_ = nullptr;
};

struct JsonMember {
    JsonKey key;
    JsonRef value;

    void Drop(ReleaseBatch& batch) noexcept { value.Drop(batch); }
};

/// The members of a JSON object, each key once, in the order in which the keys were first added.
/// Positions are not checked.
class JsonMembers {
public:
    JsonMembers() = default;
    /// The members that a read found, moved into a piece of its arena. Where a key comes again, the member
    /// keeps its first position and takes the last value, as `Set` would have it.
    JsonMembers(std::span<JsonMember> read, NodeArena& arena);

    std::span<const JsonMember> All() const { return members_.All(); }
    std::optional<std::size_t> PositionOf(std::string_view key) const;

    /// A key that is present keeps its position.
    void Set(std::string_view key, JsonRef value) { Insert(members_.Size(), key, std::move(value)); }
    void SetAt(std::size_t position, JsonRef value) { members_[position].value = std::move(value); }
    /// A key that is present keeps its position here too.
    void Insert(std::size_t position, std::string_view key, JsonRef value);
    void RemoveAt(std::size_t position);
    void Clear() {
        ReleaseBatch batch;
        Clear(batch);
    }
    void Clear(ReleaseBatch& batch) noexcept {
        members_.Clear(batch);
        index_.reset();
    }

private:
    struct KeyHash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    using Index = std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>>;

    /// Leaves each key of `read` once in its front part, and answers how many that is.
    std::size_t DropRepeatedKeys(std::span<JsonMember> read);
    void IndexFrom(std::size_t position);

    JsonItems<JsonMember> members_;
    /// Most objects are small enough for a scan to beat hashing, and never get one.
    std::unique_ptr<Index> index_;
};

}  // namespace overture
