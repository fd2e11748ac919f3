#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Numbers.h"
#include "json/JsonItems.h"
#include "json/JsonMembers.h"
#include "json/JsonRef.h"
#include "json/JsonText.h"

namespace overture {

class JsonWriter;

/// JSON null is not among these: it is an empty `JsonRef`. `None` is a node that has no kind yet.
enum class JsonType : std::int32_t { None, Object, Array, String, Int, Long, Double, Boolean };

std::string_view NameOf(JsonType type);

/// A node of a JSON tree, shared through `JsonRef`. A tree belongs to one thread at a time.
///
/// A `None` node becomes an object when it is first used with a key, and an array when it is first used as a
/// list. Using a node as what it is not throws `InvalidOperationError`; a bad position, `OutOfRangeError`.
class JsonData {
public:
    JsonData() = default;
    explicit JsonData(bool value) { SetBoolean(value); }
    explicit JsonData(double value) { SetDouble(value); }
    explicit JsonData(std::int32_t value) { SetInt(value); }
    explicit JsonData(std::int64_t value) { SetLong(value); }
    explicit JsonData(std::string_view text) { SetText(text, nullptr); }
    /// A null pointer gives a `String` without a text.
    explicit JsonData(const char* text);
    /// Throws `ArgumentError` unless the value is of exactly one of the types above.
    explicit JsonData(const Value& value);
    JsonData(const JsonData&) = delete;
    JsonData& operator=(const JsonData&) = delete;
    ~JsonData() {
        if (cacheFlags_.load(std::memory_order_relaxed) & kKeepsText) DropKeptText();
        if (HoldsBody()) DropBody();
    }

    JsonType GetJsonType() const { return static_cast<JsonType>(type_); }
    /// A node that changes its kind starts empty, at zero or false. A `String` starts without a text,
    /// which reads as empty and is written as null.
    void SetJsonType(JsonType type);

    bool IsArray() const { return GetJsonType() == JsonType::Array; }
    bool IsBoolean() const { return GetJsonType() == JsonType::Boolean; }
    bool IsDouble() const { return GetJsonType() == JsonType::Double; }
    bool IsInt() const { return GetJsonType() == JsonType::Int; }
    bool IsLong() const { return GetJsonType() == JsonType::Long; }
    bool IsObject() const { return GetJsonType() == JsonType::Object; }
    bool IsString() const { return GetJsonType() == JsonType::String; }

    /// The kind must match exactly: an `Int` is neither a long nor a double.
    bool GetBoolean() const;
    double GetDouble() const;
    std::int32_t GetInt() const;
    std::int64_t GetLong() const;
    /// Good until the node changes.
    std::string_view GetString() const;
    bool ToBool() const { return GetBoolean(); }
    double ToDouble() const { return GetDouble(); }
    std::int32_t ToInt() const { return GetInt(); }
    /// Also takes an `Int`, and a text that is empty or holds a number.
    std::int64_t ToLong() const;
    /// A scalar's text; for the other kinds a fixed phrase.
    std::string ToString() const;

    /// As the getters, but they throw `InvalidCastError`.
    explicit operator bool() const;
    explicit operator double() const;
    explicit operator std::int32_t() const;
    explicit operator std::int64_t() const;
    explicit operator std::string() const;

    void SetBoolean(bool value) { Hold(JsonType::Boolean, {.flag = value}, false); }
    void SetDouble(double value) { Hold(JsonType::Double, {.real = value}, false); }
    void SetInt(std::int32_t value) { Hold(JsonType::Int, {.int32 = value}, false); }
    void SetLong(std::int64_t value) { Hold(JsonType::Long, {.int64 = value}, false); }
    void SetString(const std::optional<std::string>& text) {
        SetText(text.value_or(""), nullptr);
        noText_ = !text;
    }

    // Arrays and objects alike, by position.

    int Count() const;
    /// Both forms, so that `node[0]` is a position on a node that is not const too, not a key.
    JsonRef operator[](int position) const;
    JsonRef operator[](int position) { return std::as_const(*this)[position]; }
    void Set(int position, JsonRef value);
    void RemoveAt(int position);
    std::vector<JsonRef> ToList() const;
    /// Leaves a node of any other kind as it is.
    void Clear();

    // Arrays.

    /// Good until the array changes.
    std::span<const JsonRef> Elements() { return EnsureList().All(); }
    /// Answers the new element's position.
    int Add(JsonRef value);
    void Insert(int position, JsonRef value);
    /// These three go by `Equals`; null matches null. The position of what is absent is -1.
    int IndexOf(const JsonRef& value);
    bool Contains(const JsonRef& value) { return IndexOf(value) >= 0; }
    void Remove(const JsonRef& value);

    // Objects.

    const JsonMembers& EnsureDictionary() { return EnsureMembers(); }
    /// In their order. Good until the object changes.
    std::span<const JsonMember> Members() { return EnsureMembers().All(); }
    bool HasKey(std::string_view key) { return EnsureMembers().PositionOf(key).has_value(); }
    /// Throws `KeyNotFoundError` for an absent key, where `Find` answers null.
    JsonRef operator[](std::string_view key);
    JsonRef Find(std::string_view key);
    /// A key that is present keeps its position, in `Insert` too. `Add` refuses it with `ArgumentError`.
    void Set(std::string_view key, JsonRef value);
    void Add(std::string_view key, JsonRef value);
    void Insert(int position, std::string_view key, JsonRef value);
    /// For boxed values: the key must be a text, and the value one that `JsonRef::Wrap` takes.
    void Set(const Value& key, const Value& value);
    void RemoveKey(std::string_view key);
    std::vector<std::string> Keys();
    std::vector<JsonRef> Values();
    std::map<std::string, JsonRef> ToDictionary();

    /// The fallback for an absent key. Otherwise the member's node, or what its `ToString` reads as: a text,
    /// a 32-bit or 64-bit integer, or a flag, which may also be "1" or "0". Fails as `engine::Parse` does,
    /// with `NullValueError` for a null that T cannot stand for, and with `InvalidCastError` for another T.
    template <class T>
    T TryGet(std::string_view key, T fallback);
    std::string TryGet(std::string_view key, const char* fallback) {
        return TryGet<std::string>(key, fallback);
    }

    /// Scalars compare by kind and value, NaN being equal to itself; arrays and objects by identity.
    bool Equals(const JsonRef& other) const;

    /// Compact text, kept and handed out again until a node of this tree changes; a change to another tree,
    /// even to one that shares nodes with this one elsewhere, leaves it. What it returns stays as it is
    /// whatever changes later. A `None` node is the empty text on its own, and null within an array or
    /// object. Throws `JsonException` for a tree that contains itself.
    JsonText ToJson() const;
    /// Writes with validation off, so that a scalar may stand at the top.
    void ToJson(JsonWriter& writer) const;

private:
    friend class JsonRef;
    friend class JsonTreeReader;
    friend class NodeArena;

    using List = JsonItems<JsonRef>;
    using Text = std::optional<std::string>;
    /// The characters of a `String` follow it.
    struct TextBody {
        std::size_t size;
    };
    /// What the node holds, by its kind. A text, an array or an object is a body of its own, made on the heap
    /// or, by a read, in a piece of a `NodeArena` block.
    union Payload {
        bool flag;
        std::int32_t int32;
        std::int64_t int64;
        double real;
        TextBody* text;
        List* list;
        JsonMembers* members;
    };

    // The bits of `cacheFlags_`.
    /// Written into a kept text since the node last changed.
    static constexpr std::uint8_t kWritten = 1;
    /// Has a text of its own in the cache table.
    static constexpr std::uint8_t kKeepsText = 2;

    struct WrittenNodes;
    struct CacheTable;
    static CacheTable& Caches();

    /// Every change goes through here first.
    void Outdate() {
        if (cacheFlags_.load(std::memory_order_relaxed) & kWritten) OutdateKeptTexts();
    }
    List& ChangedList() {
        Outdate();
        return *value_.list;
    }
    JsonMembers& ChangedMembers() {
        Outdate();
        return *value_.members;
    }
    /// Gives the node its new kind and value, and frees what it held before.
    void Hold(JsonType type, Payload value, bool bodyInArena);
    bool HoldsBody() const { return IsString() || IsArray() || IsObject(); }
    void DropBody() noexcept;
    /// Leaves the node `None`, and gives back the memory of its body, and of what it held last, into the
    /// batch.
    void DropBody(ReleaseBatch& batch) noexcept;
    /// What the destructor does, in its order: the kept text goes first, then the body into the batch.
    void Empty(ReleaseBatch& batch) noexcept {
        if (cacheFlags_.load(std::memory_order_relaxed) & kKeepsText) DropKeptText();
        if (HoldsBody()) DropBody(batch);
    }
    /// A body made in the arena where one is given, else on the heap.
    template <class Body, class... Arguments>
    static Body* MakeBody(NodeArena* arena, Arguments&&... arguments);
    /// The text is copied, into the arena where one is given.
    void SetText(std::string_view text, NodeArena* arena);
    /// For a read: the items are moved into its arena.
    void SetElements(std::span<JsonRef> elements, NodeArena& arena);
    void SetMembers(std::span<JsonMember> members, NodeArena& arena, const JsonKeyStore::Share& keys);

    void OutdateKeptTexts();
    std::optional<JsonText> KeptText() const;
    void Keep(const JsonText& text, WrittenNodes written) const;
    void DropKeptText() const noexcept;

    JsonMembers& EnsureMembers();
    List& EnsureList();
    /// For a text that will be kept, notes each node written.
    void Write(JsonWriter& writer, int depth, WrittenNodes* written) const;
    [[noreturn]] static void ThrowUnreadable(std::string_view key, const JsonRef& member);

    // A node takes 16 bytes, so that a tree read from a text is not much larger than the text.
    Payload value_{};
    /// Counted by `JsonRef`.
    mutable std::atomic<std::uint32_t> shares_ = 0;
    /// A `JsonType`.
    std::uint8_t type_ = 0;
    /// A `String` without a text, beside an empty one.
    bool noText_ = false;
    /// How the node stands with the cache table. Trees on other threads may write a node that they share.
    mutable std::atomic<std::uint8_t> cacheFlags_ = 0;
    /// Made by a `NodeArena`, in a piece of its block; and likewise the body.
    bool inArena_ : 1 = false;
    bool bodyInArena_ : 1 = false;
};

template <class T>
T JsonData::TryGet(std::string_view key, T fallback) {
    const auto position = EnsureMembers().PositionOf(key);
    if (!position) return fallback;
    const JsonRef& member = Members()[*position].value;

    if constexpr (std::same_as<T, JsonRef>) {
        return member;
    } else if constexpr (std::same_as<T, std::string> || std::same_as<T, Text>) {
        return member->ToString();
    } else if constexpr (std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t>) {
        return engine::Parse<T>(member->ToString());
    } else if constexpr (std::same_as<T, bool>) {
        const std::string text = member->ToString();
        return text == "1" || (text != "0" && engine::Parse<bool>(text));
    } else {
        if constexpr (engine::detail::Optional<T> || engine::detail::Shared<T>) {
            if (!member) return T();
        }
        ThrowUnreadable(key, member);
    }
}

}  // namespace overture
