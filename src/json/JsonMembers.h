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

class JsonKeyStore;

/// A member's name. Members with the same name may share it, as those of the records of one array mostly
/// do, so that each of them holds a pointer. The names of a read stand in its `JsonKeyStore`, which their
/// object shares as a whole; a copy of such a name has a text of its own.
class JsonKey {
public:
    JsonKey() = default;
    explicit JsonKey(std::string_view name);
    JsonKey(const JsonKey& other);
    JsonKey(JsonKey&& other) noexcept : text_(std::exchange(other.text_, 0)) {}
    JsonKey& operator=(const JsonKey& other) { return *this = JsonKey(other); }
    JsonKey& operator=(JsonKey&& other) noexcept {
        std::swap(text_, other.text_);
        return *this;
    }
    ~JsonKey() {
        if (!text_ || (text_ & kInStore)) return;
        // The last share needs no atomic step, since no other holder is left to race with.
        Text* text = Owned();
        if (text->shares.load(std::memory_order_acquire) == 1 ||
            text->shares.fetch_sub(1, std::memory_order_acq_rel) == 1)
            Free(text);
    }

    std::string_view View() const {
        const auto* text = reinterpret_cast<const Text*>(text_ & ~kInStore);
        return text ? std::string_view(reinterpret_cast<const char*>(text + 1), text->size) : "";
    }
    operator std::string_view() const { return View(); }
    bool operator==(std::string_view name) const { return View() == name; }

private:
    friend class JsonKeyStore;

    /// The characters follow it.
    struct Text {
        /// Unused in a store.
        std::atomic<std::uint32_t> shares = 1;
        std::uint32_t size = 0;
    };
    /// Marks a text that stands in a store, in the low bit of its address.
    static constexpr std::uintptr_t kInStore = 1;

    explicit JsonKey(std::uintptr_t text) : text_(text) {}
    Text* Owned() const { return reinterpret_cast<Text*>(text_); }
    static void Free(Text* text) noexcept;

    std::uintptr_t text_ = 0;
};

/// Keeps the names of the members of one read. Each object of the read holds a share of the store, so that
/// its keys need no count of their own; the store lives while the read or one of its objects does, and may
/// be given up on any thread. Names are added by the one thread that reads.
class JsonKeyStore {
public:
    /// One share of a store.
    class Share {
    public:
        Share() = default;
        Share(const Share& other) noexcept : store_(other.store_) {
            if (store_) store_->shares_.fetch_add(1, std::memory_order_relaxed);
        }
        Share(Share&& other) noexcept : store_(std::exchange(other.store_, nullptr)) {}
        Share& operator=(Share other) noexcept {
            std::swap(store_, other.store_);
            return *this;
        }
        ~Share() {
            if (store_ && store_->shares_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete store_;
        }

        JsonKeyStore* operator->() const { return store_; }
        explicit operator bool() const { return store_ != nullptr; }

    private:
        friend class JsonKeyStore;
        explicit Share(JsonKeyStore* store) : store_(store) {}

        JsonKeyStore* store_ = nullptr;
    };

    static Share Make() { return Share(new JsonKeyStore); }

    /// A key whose text stands in the store, good while a share of it is held.
    JsonKey Add(std::string_view name);
    /// Another key with the text of one that a store gave, and with its lifetime.
    static JsonKey Again(const JsonKey& key) { return JsonKey(key.text_); }

private:
    JsonKeyStore() = default;

    std::atomic<std::uint32_t> shares_ = 1;
    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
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
    /// The members that a read found, moved into a piece of its arena, with the store of their keys. Where a
    /// key comes again, the member keeps its first position and takes the last value, as `Set` would have it.
    JsonMembers(std::span<JsonMember> read, NodeArena& arena, JsonKeyStore::Share keys);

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

    /// Where the keys of a read stand. It outlives them.
    JsonKeyStore::Share keys_;
    JsonItems<JsonMember> members_;
    /// Most objects are small enough for a scan to beat hashing, and never get one.
    std::unique_ptr<Index> index_;
};

}  // namespace overture
