#include "json/JsonData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "engine/base/ScopeExit.h"
#include "engine/reflect/TypeBuilder.h"
#include "json/DoubleText.h"
#include "json/JsonException.h"
#include "json/JsonWriter.h"

namespace overture {
namespace {

template <class T, class Failure = InvalidOperationError>
const T& Held(const auto& storage, const char* complaint) {
    const T* value = std::get_if<T>(&storage);
    if (!value) throw Failure(complaint);
    return *value;
}

std::size_t CheckedPosition(int position, std::size_t count) {
    if (position < 0 || static_cast<std::size_t>(position) >= count) {
        throw OutOfRangeError("[JsonData] position {} is out of range", position);
    }
    return position;
}

}  // namespace

/// The text of a node, written with every node beneath it. A change to any of those outdates it.
struct JsonData::CachedText {
    std::string json;
    bool outdated = false;
};

/// A node does not know its parents, and may have several, in several trees. So each node that went into a
/// cached text knows that text instead, and outdates it when it changes.
struct JsonData::CacheLinks {
    /// The node's own text, once asked for.
    std::shared_ptr<CachedText> own;
    /// The texts that this node is written in, its own among them.
    std::vector<std::weak_ptr<CachedText>> within;
};

/// The links of every node that has been written into a cached text. Most nodes never are, so they keep
/// none of their own. Trees may live on several threads, so one lock guards the table.
struct JsonData::CacheTable {
    std::mutex lock;
    std::unordered_map<const JsonData*, CacheLinks> links;
};

/// Nodes may outlive every static, so the table is never destroyed.
JsonData::CacheTable& JsonData::Caches() {
    static auto* table = new CacheTable;
    return *table;
}

std::string_view NameOf(JsonType type) {
    static constexpr std::array kNames{"None", "Object", "Array",  "String",
                                       "Int",  "Long",   "Double", "Boolean"};
    return kNames.at(static_cast<std::size_t>(type));
}

JsonData::JsonData(const Value& value) {
    const auto take = [&]<class T>(std::type_identity<T>) {
        const T* held = value.TryAs<T>();
        if (held) value_ = *held;
        return held != nullptr;
    };
    const bool taken = !value.IsNull() &&
                       (take(std::type_identity<bool>()) || take(std::type_identity<double>()) ||
                        take(std::type_identity<std::int32_t>()) ||
                        take(std::type_identity<std::int64_t>()) || take(std::type_identity<std::string>()));
    if (!taken) throw ArgumentError("Unable to wrap the given object with JsonData");
}

void JsonData::SetJsonType(JsonType type) {
    if (type == GetJsonType()) return;
    switch (type) {
        case JsonType::None: Changed().emplace<std::monostate>(); break;
        case JsonType::Object: Changed().emplace<JsonMembers>(); break;
        case JsonType::Array: Changed().emplace<List>(); break;
        case JsonType::String: SetString(std::nullopt); break;
        case JsonType::Int: SetInt(0); break;
        case JsonType::Long: SetLong(0); break;
        case JsonType::Double: SetDouble(0); break;
        case JsonType::Boolean: SetBoolean(false); break;
    }
}

bool JsonData::GetBoolean() const {
    return Held<bool>(value_, "JsonData instance doesn't hold a boolean");
}

double JsonData::GetDouble() const {
    return Held<double>(value_, "JsonData instance doesn't hold a double");
}

std::int32_t JsonData::GetInt() const {
    return Held<std::int32_t>(value_, "JsonData instance doesn't hold an int");
}

std::int64_t JsonData::GetLong() const {
    return Held<std::int64_t>(value_, "JsonData instance doesn't hold a long");
}

const std::string& JsonData::GetString() const {
    return Held<std::string>(value_, "JsonData instance doesn't hold a string");
}

std::int64_t JsonData::ToLong() const {
    if (IsInt()) return GetInt();
    if (IsLong()) return GetLong();
    if (IsString()) return GetString().empty() ? 0 : engine::Parse<std::int64_t>(GetString());
    throw Error("[JsonData] ToLong() error, jsonStorageType: {}", NameOf(GetJsonType()));
}

std::string JsonData::ToString() const {
    switch (GetJsonType()) {
        case JsonType::Object: return "JsonData object";
        case JsonType::Array: return "JsonData array";
        case JsonType::String: return GetString();
        case JsonType::Int:
        case JsonType::Long: return std::to_string(ToLong());
        case JsonType::Double: return std::string(DoubleText(GetDouble()).View());
        case JsonType::Boolean: return GetBoolean() ? "True" : "False";
        case JsonType::None: break;
    }
    return "Uninitialized JsonData";
}

JsonData::operator bool() const {
    return Held<bool, InvalidCastError>(value_, "JsonData instance doesn't hold a boolean");
}

JsonData::operator double() const {
    return Held<double, InvalidCastError>(value_, "Instance of JsonData doesn't hold a double");
}

JsonData::operator std::int32_t() const {
    return Held<std::int32_t, InvalidCastError>(value_, "Instance of JsonData doesn't hold an int");
}

JsonData::operator std::int64_t() const {
    return Held<std::int64_t, InvalidCastError>(value_, "JsonData instance doesn't hold a long");
}

JsonData::operator std::string() const {
    return Held<std::string, InvalidCastError>(value_, "Instance of JsonData doesn't hold a string");
}

int JsonData::Count() const {
    if (const auto* members = std::get_if<JsonMembers>(&value_)) return std::ssize(members->All());
    return std::ssize(Held<List>(value_, "The JsonData instance has to be initialized first"));
}

JsonRef JsonData::operator[](int position) const {
    const std::size_t at = CheckedPosition(position, Count());
    return IsArray() ? std::get<List>(value_)[at] : std::get<JsonMembers>(value_).All()[at].value;
}

void JsonData::Set(int position, JsonRef value) {
    const std::size_t at = CheckedPosition(position, Count());
    if (IsArray()) {
        std::get<List>(Changed())[at] = std::move(value);
    } else {
        std::get<JsonMembers>(Changed()).SetAt(at, std::move(value));
    }
}

void JsonData::RemoveAt(int position) {
    const std::size_t at = CheckedPosition(position, IsObject() ? Members().size() : Elements().size());
    if (IsArray()) {
        List& list = std::get<List>(Changed());
        list.erase(list.begin() + at);
    } else {
        std::get<JsonMembers>(Changed()).RemoveAt(at);
    }
}

std::vector<JsonRef> JsonData::ToList() const {
    std::vector<JsonRef> list(Count());
    for (int position = 0; JsonRef & node : list) node = (*this)[position++];
    return list;
}

void JsonData::Clear() {
    if (IsArray()) Changed().emplace<List>();
    if (IsObject()) Changed().emplace<JsonMembers>();
}

int JsonData::Add(JsonRef value) {
    const int position = std::ssize(Elements());
    Insert(position, std::move(value));
    return position;
}

void JsonData::Insert(int position, JsonRef value) {
    const std::size_t at = CheckedPosition(position, Elements().size() + 1);
    List& list = std::get<List>(Changed());
    list.insert(list.begin() + at, std::move(value));
}

int JsonData::IndexOf(const JsonRef& value) {
    const List& list = EnsureList();
    const auto found = std::ranges::find_if(
        list, [&](const JsonRef& element) { return element ? element->Equals(value) : !value; });
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

void JsonData::Remove(const JsonRef& value) {
    if (const int position = IndexOf(value); position >= 0) RemoveAt(position);
}

JsonRef JsonData::operator[](std::string_view key) {
    const auto position = EnsureMembers().PositionOf(key);
    if (!position) throw KeyNotFoundError("[JsonData] the key '{}' is not present", key);
    return Members()[*position].value;
}

JsonRef JsonData::Find(std::string_view key) {
    return TryGet<JsonRef>(key, nullptr);
}

void JsonData::Set(std::string_view key, JsonRef value) {
    Insert(std::ssize(Members()), key, std::move(value));
}

void JsonData::Add(std::string_view key, JsonRef value) {
    if (HasKey(key)) throw ArgumentError("[JsonData] the key '{}' is already present", key);
    Set(key, std::move(value));
}

void JsonData::Insert(int position, std::string_view key, JsonRef value) {
    const std::size_t at = CheckedPosition(position, Members().size() + 1);
    std::get<JsonMembers>(Changed()).Insert(at, key, std::move(value));
}

void JsonData::Set(const Value& key, const Value& value) {
    if (key.IsNull() || key.GetType().Kind() != engine::TypeKind::String) {
        throw ArgumentError("The key has to be a string (key: {}, type: {})", key.ToText(),
                            key.IsNull() ? "" : key.GetType().Name());
    }
    Set(key.As<std::string>(), JsonRef::Wrap(value));
}

void JsonData::RemoveKey(std::string_view key) {
    if (const auto position = EnsureMembers().PositionOf(key)) RemoveAt(static_cast<int>(*position));
}

std::vector<std::string> JsonData::Keys() {
    std::vector<std::string> keys;
    for (const JsonMember& member : Members()) keys.emplace_back(member.key.View());
    return keys;
}

std::vector<JsonRef> JsonData::Values() {
    EnsureMembers();
    return ToList();
}

std::map<std::string, JsonRef> JsonData::ToDictionary() {
    std::map<std::string, JsonRef> dictionary;
    for (const auto& [key, value] : Members()) dictionary.emplace(key.View(), value);
    return dictionary;
}

bool JsonData::Equals(const JsonRef& other) const {
    if (!other || other->GetJsonType() != GetJsonType()) return false;
    switch (GetJsonType()) {
        case JsonType::Object:
        case JsonType::Array: return other.Get() == this;
        case JsonType::String: return noText_ == other->noText_ && GetString() == other->GetString();
        case JsonType::Int:
        case JsonType::Long: return ToLong() == other->ToLong();
        case JsonType::Double:
            return std::isnan(GetDouble()) ? std::isnan(other->GetDouble())
                                           : GetDouble() == other->GetDouble();
        case JsonType::Boolean: return GetBoolean() == other->GetBoolean();
        case JsonType::None: break;
    }
    return true;
}

const std::string& JsonData::ToJson() const {
    CacheTable& caches = Caches();
    const std::lock_guard lock(caches.lock);
    if (linked_) {
        const std::shared_ptr<CachedText>& own = caches.links.at(this).own;
        if (own && !own->outdated) return own->json;
    }
    auto text = std::make_shared<CachedText>();
    JsonWriter writer;
    writer.SetValidate(false);
    Write(writer, 0, &text);
    text->json = writer.TakeText();
    return (caches.links.at(this).own = std::move(text))->json;
}

void JsonData::ToJson(JsonWriter& writer) const {
    const engine::ScopeExit restore(
        [&writer, validate = writer.Validate()] { writer.SetValidate(validate); });
    writer.SetValidate(false);
    Write(writer, 0, nullptr);
}

void JsonData::Write(JsonWriter& writer, int depth, const std::shared_ptr<CachedText>* text) const {
    if (depth == kMaxJsonDepth && (IsArray() || IsObject())) {
        throw JsonException("The tree contains itself, or is more than {} levels deep", kMaxJsonDepth);
    }
    if (text) LinkTo(*text);
    const auto writeChild = [&](const JsonRef& child) {
        child ? child->Write(writer, depth + 1, text) : writer.WriteNull();
    };

    switch (GetJsonType()) {
        case JsonType::None:
            if (writer.Depth() > 0) writer.WriteNull();
            break;
        case JsonType::Object:
            writer.WriteObjectStart();
            for (const auto& [key, value] : std::get<JsonMembers>(value_).All()) {
                writer.WritePropertyName(key);
                writeChild(value);
            }
            writer.WriteObjectEnd();
            break;
        case JsonType::Array:
            writer.WriteArrayStart();
            std::ranges::for_each(std::get<List>(value_), writeChild);
            writer.WriteArrayEnd();
            break;
        case JsonType::String: noText_ ? writer.WriteNull() : writer.Write(GetString()); break;
        case JsonType::Int:
        case JsonType::Long: writer.Write(ToLong()); break;
        case JsonType::Double: writer.Write(GetDouble()); break;
        case JsonType::Boolean: writer.Write(GetBoolean()); break;
    }
}

void JsonData::OutdateCachedTexts() {
    CacheTable& caches = Caches();
    const std::lock_guard lock(caches.lock);
    const auto links = caches.links.find(this);
    for (const std::weak_ptr<CachedText>& link : links->second.within) {
        if (const std::shared_ptr<CachedText> text = link.lock()) {
            text->outdated = true;
            text->json = std::string();
        }
    }
    caches.links.erase(links);
    linked_ = false;
}

void JsonData::LinkTo(const std::shared_ptr<CachedText>& text) const {
    std::vector<std::weak_ptr<CachedText>>& within = Caches().links[this].within;
    linked_ = true;
    // A node written twice into one text, or into texts that have been outdated since, is linked once.
    bool linked = false;
    std::erase_if(within, [&](const std::weak_ptr<CachedText>& link) {
        const std::shared_ptr<CachedText> held = link.lock();
        linked = linked || held == text;
        return !held || held->outdated;
    });
    if (!linked) within.push_back(text);
}

void JsonData::Unlink() const noexcept {
    CacheTable& caches = Caches();
    const std::lock_guard lock(caches.lock);
    caches.links.erase(this);
}

JsonMembers& JsonData::EnsureMembers() {
    if (GetJsonType() == JsonType::None) SetJsonType(JsonType::Object);
    if (!IsObject()) throw InvalidOperationError("Instance of JsonData is not a dictionary");
    return std::get<JsonMembers>(value_);
}

JsonData::List& JsonData::EnsureList() {
    if (GetJsonType() == JsonType::None) SetJsonType(JsonType::Array);
    if (!IsArray()) throw InvalidOperationError("Instance of JsonData is not a list");
    return std::get<List>(value_);
}

void JsonData::ThrowUnreadable(std::string_view key, const JsonRef& member) {
    if (!member) throw NullValueError("[JsonData] the member '{}' is null", key);
    throw InvalidCastError("[JsonData] the member '{}' cannot be read as the type asked for", key);
}

}  // namespace overture
