/*
 * Implements a node of a JSON tree, whose type tag tells what its small payload holds: a scalar in
 * place, or a pointer to a body with text, elements or members. Typed reads check the tag and
 * throw on a mismatch, while access by key turns an untyped node into an object. Hold installs a
 * new payload: it outdates kept texts, then drops the old body. ToJson keeps its result in a
 * shared table together with the nodes it covered, so that a later change to one of them can find
 * and discard it.
 */
#include "json/JsonData.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <unordered_map>

#include "engine/base/ScopeExit.h"
#include "engine/reflect/TypeBuilder.h"
#include "json/DoubleText.h"
#include "json/JsonException.h"
#include "json/JsonWriter.h"
#include "json/NodeArena.h"

namespace overture {
namespace {

// The exception type is a parameter because the getters report a wrong type as
// InvalidOperationError and the conversion operators as InvalidCastError.
template <class Failure = InvalidOperationError>
void Require(bool held, const char* complaint) {
    if (!held) throw Failure(complaint);
}

// Accepts 0 to count - 1. Insertions pass the size plus one, so that the position just past the
// end is allowed: a list of 3 takes 0 to 3.
std::size_t CheckedPosition(int position, std::size_t count) {
    if (position < 0 || static_cast<std::size_t>(position) >= count) {
        throw OutOfRangeError("[JsonData] position {} is out of range", position);
    }
    return position;
}

}  // namespace

/// The nodes that went into a text, as runs of neighbouring addresses. The nodes of one read stand side by
/// side in their blocks in the order in which they are written, so a whole tree read from a text takes a run
/// for each block or so.
struct JsonData::WrittenNodes {
    // A half-open range: `end` is the first address past the last node.
    struct Run {
        std::uintptr_t first;
        std::uintptr_t end;
    };

    void Add(const JsonData& node) {
        const auto at = reinterpret_cast<std::uintptr_t>(&node);
        // Compares with the last run alone, which keeps this cheap while writing. With 16-byte
        // nodes, addresses 1000, 1016 and 1032 make the single run 1000 to 1048; a node met out of
        // order starts a new run, left for `Seal` to join.
        if (!runs.empty() && runs.back().end == at) {
            runs.back().end += sizeof(JsonData);
        } else {
            runs.push_back({at, at + sizeof(JsonData)});
        }
    }

    /// Orders the runs for `Holds`, joining those that meet; a node written twice is in two of them.
    void Seal() {
        SortRuns();
        std::size_t kept = 0;
        for (const Run& run : runs) {
            // Packs the result into the front of the same vector; `kept` does not overtake the run
            // being read. Runs 0-32, 16-32 and 32-48 become 0-48, the last because touching ends
            // count as meeting.
            if (kept > 0 && run.first <= runs[kept - 1].end) {
                runs[kept - 1].end = std::max(runs[kept - 1].end, run.end);
            } else {
                runs[kept++] = run;
            }
        }
        runs.resize(kept);
    }

    /// A tree made node by node has a run for each node, in no order, too many for a comparison sort to cost
    /// little beside the writing. So many runs are sorted by their addresses a digit at a time, from the
    /// lowest bit in which they differ.
    void SortRuns() {
        constexpr std::size_t kFewRuns = 256;
        constexpr int kDigitBits = 11;
        constexpr std::uintptr_t kDigit = (std::uintptr_t{1} << kDigitBits) - 1;
        if (runs.size() <= kFewRuns) {
            std::ranges::sort(runs, {}, &Run::first);
            return;
        }
        std::uintptr_t differing = 0;
        // Collects the bits in which some address differs from the first. Low bits that alignment
        // makes equal, and high bits that the addresses share, need no pass.
        for (const Run& run : runs) differing |= run.first ^ runs.front().first;
        std::vector<Run> sorted(runs.size());
        // If no bit differs, countr_zero gives 64 and no pass runs. The test against 64 must come
        // first, as shifting a 64-bit value that far is undefined.
        for (int shift = std::countr_zero(differing); shift < 64 && differing >> shift; shift += kDigitBits) {
            std::array<std::size_t, kDigit + 2> starts{};
            // Counts one place higher than the digit, so that the sums below turn `starts[d]` into
            // the number of runs with a smaller digit. Digits 2, 0, 2 give starts 0, 1, 1, 3: the
            // 0 goes to index 0, the 2s to 1 and 2.
            for (const Run& run : runs) ++starts[((run.first >> shift) & kDigit) + 1];
            std::partial_sum(starts.begin(), starts.end(), starts.begin());
            // Runs with equal digits keep their order, on which the sort depends: a later pass
            // must not undo what the lower digits settled.
            for (const Run& run : runs) sorted[starts[(run.first >> shift) & kDigit]++] = run;
            runs.swap(sorted);
        }
    }

    /// Once sealed. Live nodes do not overlap, and the nodes of a text that is still kept all live, so a
    /// live node whose address falls within a run is one that was written.
    bool Holds(const JsonData& node) const {
        const auto at = reinterpret_cast<std::uintptr_t>(&node);
        // Finds the first run that starts after the node, so the one before it is the sole
        // candidate. With runs 96-128 and 160-176, address 112 is held and 128 is not.
        const auto after = std::ranges::upper_bound(runs, at, {}, &Run::first);
        return after != runs.begin() && at < std::prev(after)->end;
    }

    // Sorted and free of overlaps only after `Seal`.
    std::vector<Run> runs;
};

/// The texts that nodes keep, each with the nodes that it was written from. A node does not know its parents,
/// and may have several, in several trees, so a change of a node that was written into a kept text looks
/// through all of them for those that hold it. Trees may live on several threads, so one lock guards the
/// table; it is held only to look up, keep and outdate, never while a text is written.
struct JsonData::CacheTable {
    struct Kept {
        JsonText text;
        WrittenNodes written;
    };

    std::mutex lock;
    // Keyed by the node on which `ToJson` was called, not by the nodes inside the text. Guarded by
    // `lock`.
    std::unordered_map<const JsonData*, Kept> texts;
};

/// Nodes may outlive every static, so the table is never destroyed.
JsonData::CacheTable& JsonData::Caches() {
    static auto* table = new CacheTable;
    return *table;
}

std::string_view NameOf(JsonType type) {
    static constexpr std::array kNames{"None", "Object", "Array",  "String",
                                       "Int",  "Long",   "Double", "Boolean"};
    // The names are looked up by the enumerator's number, so their order must follow that of
    // JsonType. A number past the end throws.
    return kNames.at(static_cast<std::size_t>(type));
}

// Stops the build if a new field makes the node larger; a big tree pays for each added byte once
// per node.
static_assert(sizeof(JsonData) == 16);

JsonData::JsonData(const char* text) {
    SetText(text ? text : "", nullptr);
    // A null pointer gives a String node that reads as empty text but is written as null. The flag
    // is set last because SetText clears it.
    noText_ = !text;
}

JsonData::JsonData(const Value& value) {
    // Stores the value if it is held as a T, and tells whether it was. The tag argument names T,
    // and the chain below stops at the first type that fits.
    const auto take = [&]<class T>(std::type_identity<T>, void (JsonData::*set)(T)) {
        const T* held = value.TryAs<T>();
        if (held) (this->*set)(*held);
        return held != nullptr;
    };
    const bool taken = !value.IsNull() && (take(std::type_identity<bool>(), &JsonData::SetBoolean) ||
                                           take(std::type_identity<double>(), &JsonData::SetDouble) ||
                                           take(std::type_identity<std::int32_t>(), &JsonData::SetInt) ||
                                           take(std::type_identity<std::int64_t>(), &JsonData::SetLong));
    if (taken) return;
    const auto* text = value.IsNull() ? nullptr : value.TryAs<std::string>();
    // A null Value ends up here too: it is refused, not turned into a None node.
    if (!text) throw ArgumentError("Unable to wrap the given object with JsonData");
    SetText(*text, nullptr);
}

void JsonData::SetJsonType(JsonType type) {
    // Asking for the type that the node has already keeps its content; another type replaces the
    // content with an empty or zero value.
    if (type == GetJsonType()) return;
    switch (type) {
        case JsonType::None: Hold(JsonType::None, {}, false); break;
        case JsonType::Object:
            // No arena is given, so the body comes from the heap, and the `false` must say so for
            // DropBody to free it the right way.
            Hold(JsonType::Object, {.members = MakeBody<JsonMembers>(nullptr)}, false);
            break;
        case JsonType::Array: Hold(JsonType::Array, {.list = MakeBody<List>(nullptr)}, false); break;
        case JsonType::String: SetString(std::nullopt); break;
        case JsonType::Int: SetInt(0); break;
        case JsonType::Long: SetLong(0); break;
        case JsonType::Double: SetDouble(0); break;
        case JsonType::Boolean: SetBoolean(false); break;
    }
}

bool JsonData::GetBoolean() const {
    Require(IsBoolean(), "JsonData instance doesn't hold a boolean");
    return value_.flag;
}

double JsonData::GetDouble() const {
    Require(IsDouble(), "JsonData instance doesn't hold a double");
    return value_.real;
}

std::int32_t JsonData::GetInt() const {
    Require(IsInt(), "JsonData instance doesn't hold an int");
    return value_.int32;
}

std::int64_t JsonData::GetLong() const {
    Require(IsLong(), "JsonData instance doesn't hold a long");
    return value_.int64;
}

std::string_view JsonData::GetString() const {
    Require(IsString(), "JsonData instance doesn't hold a string");
    // The characters lie directly behind the body's header, without a terminator. The view is
    // valid until the node gets another payload.
    return {reinterpret_cast<const char*>(value_.text + 1), value_.text->size};
}

std::int64_t JsonData::ToLong() const {
    if (IsInt()) return GetInt();
    if (IsLong()) return GetLong();
    // Empty text counts as 0, and so does a String node made from a null pointer.
    if (IsString()) return GetString().empty() ? 0 : engine::Parse<std::int64_t>(GetString());
    throw Error("[JsonData] ToLong() error, jsonStorageType: {}", NameOf(GetJsonType()));
}

std::string JsonData::ToString() const {
    switch (GetJsonType()) {
        case JsonType::Object: return "JsonData object";
        case JsonType::Array: return "JsonData array";
        case JsonType::String: return std::string(GetString());
        case JsonType::Int:
        case JsonType::Long: return std::to_string(ToLong());
        case JsonType::Double: return std::string(DoubleText(GetDouble()).View());
        // This is text for display, not JSON, hence the capitals; `ToJson` writes the JSON form.
        case JsonType::Boolean: return GetBoolean() ? "True" : "False";
        case JsonType::None: break;
    }
    return "Uninitialized JsonData";
}

JsonData::operator bool() const {
    Require<InvalidCastError>(IsBoolean(), "JsonData instance doesn't hold a boolean");
    return value_.flag;
}

JsonData::operator double() const {
    Require<InvalidCastError>(IsDouble(), "Instance of JsonData doesn't hold a double");
    return value_.real;
}

// The conversions do not cross number types: a node that holds a long throws here, even if the
// number would fit. `ToLong` accepts both integer types.
JsonData::operator std::int32_t() const {
    Require<InvalidCastError>(IsInt(), "Instance of JsonData doesn't hold an int");
    return value_.int32;
}

JsonData::operator std::int64_t() const {
    Require<InvalidCastError>(IsLong(), "JsonData instance doesn't hold a long");
    return value_.int64;
}

JsonData::operator std::string() const {
    Require<InvalidCastError>(IsString(), "Instance of JsonData doesn't hold a string");
    return std::string(GetString());
}

int JsonData::Count() const {
    if (IsObject()) return std::ssize(value_.members->All());
    // A None node throws instead of counting as empty, since a const method cannot give it a type.
    Require(IsArray(), "The JsonData instance has to be initialized first");
    return static_cast<int>(value_.list->Size());
}

JsonRef JsonData::operator[](int position) const {
    const std::size_t at = CheckedPosition(position, Count());
    return IsArray() ? (*value_.list)[at] : value_.members->All()[at].value;
}

void JsonData::Set(int position, JsonRef value) {
    const std::size_t at = CheckedPosition(position, Count());
    if (IsArray()) {
        ChangedList()[at] = std::move(value);
    } else {
        ChangedMembers().SetAt(at, std::move(value));
    }
}

void JsonData::RemoveAt(int position) {
    const std::size_t at = CheckedPosition(position, IsObject() ? Members().size() : Elements().size());
    if (IsArray()) {
        ChangedList().Erase(at);
    } else {
        ChangedMembers().RemoveAt(at);
    }
}

std::vector<JsonRef> JsonData::ToList() const {
    std::vector<JsonRef> list(Count());
    for (int position = 0; JsonRef & node : list) node = (*this)[position++];
    return list;
}

void JsonData::Clear() {
    // Nodes of other types are left as they are.
    if (IsArray()) ChangedList().Clear();
    if (IsObject()) ChangedMembers().Clear();
}

int JsonData::Add(JsonRef value) {
    // Taken before the insertion, when the size is still the index that the new element will get.
    const int position = std::ssize(Elements());
    Insert(position, std::move(value));
    return position;
}

void JsonData::Insert(int position, JsonRef value) {
    const std::size_t at = CheckedPosition(position, Elements().size() + 1);
    ChangedList().Insert(at, std::move(value));
}

int JsonData::IndexOf(const JsonRef& value) {
    const std::span<const JsonRef> list = Elements();
    // A null reference matches a null element, and the first match wins. Arrays and objects match
    // by identity, as `Equals` compares them.
    const auto found = std::ranges::find_if(
        list, [&](const JsonRef& element) { return element ? element->Equals(value) : !value; });
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

void JsonData::Remove(const JsonRef& value) {
    // Removes the first match alone; without a match nothing changes.
    if (const int position = IndexOf(value); position >= 0) RemoveAt(position);
}

JsonRef JsonData::operator[](std::string_view key) {
    // Looking up a key in a None node makes it an empty object first, so the node has changed even
    // though the call then throws.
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
    // Checked here because `Set` does not refuse a key that is present.
    if (HasKey(key)) throw ArgumentError("[JsonData] the key '{}' is already present", key);
    Set(key, std::move(value));
}

void JsonData::Insert(int position, std::string_view key, JsonRef value) {
    const std::size_t at = CheckedPosition(position, Members().size() + 1);
    ChangedMembers().Insert(at, key, std::move(value));
}

void JsonData::Set(const Value& key, const Value& value) {
    if (key.IsNull() || key.GetType().Kind() != engine::TypeKind::String) {
        throw ArgumentError("The key has to be a string (key: {}, type: {})", key.ToText(),
                            key.IsNull() ? "" : key.GetType().Name());
    }
    Set(key.As<std::string>(), JsonRef::Wrap(value));
}

void JsonData::RemoveKey(std::string_view key) {
    // An absent key is no error, though a None node still becomes an empty object.
    if (const auto position = EnsureMembers().PositionOf(key)) RemoveAt(static_cast<int>(*position));
}

std::vector<std::string> JsonData::Keys() {
    std::vector<std::string> keys;
    for (const JsonMember& member : Members()) keys.emplace_back(member.key.View());
    return keys;
}

std::vector<JsonRef> JsonData::Values() {
    // Makes a None node an empty object, for which ToList would throw, and refuses an array, which
    // ToList would accept.
    EnsureMembers();
    return ToList();
}

std::map<std::string, JsonRef> JsonData::ToDictionary() {
    std::map<std::string, JsonRef> dictionary;
    // The map sorts by key, so the members' order is lost; emplace would keep the first of two
    // equal keys.
    for (const auto& [key, value] : Members()) dictionary.emplace(key.View(), value);
    return dictionary;
}

bool JsonData::Equals(const JsonRef& other) const {
    // Types must match exactly: an Int 1 and a Long 1 are not equal.
    if (!other || other->GetJsonType() != GetJsonType()) return false;
    switch (GetJsonType()) {
        case JsonType::Object:
        case JsonType::Array: return other.Get() == this;
        // A String node without text differs from one with empty text, although GetString gives
        // the same for both.
        case JsonType::String: return noText_ == other->noText_ && GetString() == other->GetString();
        case JsonType::Int:
        case JsonType::Long: return ToLong() == other->ToLong();
        case JsonType::Double:
            // NaN equals NaN here, unlike with ==, so that IndexOf can find it.
            return std::isnan(GetDouble()) ? std::isnan(other->GetDouble())
                                           : GetDouble() == other->GetDouble();
        case JsonType::Boolean: return GetBoolean() == other->GetBoolean();
        case JsonType::None: break;
    }
    return true;
}

JsonText JsonData::ToJson() const {
    // An unchanged tree is not walked again; its kept text is handed out.
    if (std::optional<JsonText> kept = KeptText()) return *std::move(kept);
    WrittenNodes written;
    JsonWriter writer;
    writer.SetValidate(false);
    Write(writer, 0, &written);
    JsonText text(writer.TakeText());
    // Reached only after the whole tree was written: if Write throws, no partial text is kept.
    Keep(text, std::move(written));
    return text;
}

void JsonData::ToJson(JsonWriter& writer) const {
    // Captures the caller's setting before the next line changes it, and restores it even if Write
    // throws.
    const engine::ScopeExit restore(
        [&writer, validate = writer.Validate()] { writer.SetValidate(validate); });
    writer.SetValidate(false);
    // Nothing is recorded, as a text in the caller's writer is not kept.
    Write(writer, 0, nullptr);
}

void JsonData::Write(JsonWriter& writer, int depth, WrittenNodes* written) const {
    // Nodes do not know their ancestors, so a cycle shows up only as depth. Scalars are exempt and
    // may sit one level below the deepest container.
    if (depth == kMaxJsonDepth && (IsArray() || IsObject())) {
        throw JsonException("The tree contains itself, or is more than {} levels deep", kMaxJsonDepth);
    }
    if (written) {
        written->Add(*this);
        // A node written before has its flag set already, and reading it costs less than setting it.
        if (!(cacheFlags_.load(std::memory_order_relaxed) & kWritten)) {
            // Marks the node as possibly part of a kept text.
            cacheFlags_.fetch_or(kWritten, std::memory_order_relaxed);
        }
    }
    const auto writeChild = [&](const JsonRef& child) {
        child ? child->Write(writer, depth + 1, written) : writer.WriteNull();
    };

    switch (GetJsonType()) {
        case JsonType::None:
            // A None node on its own gives empty text; inside an open array or object something
            // must stand in its place, so it becomes null.
            if (writer.Depth() > 0) writer.WriteNull();
            break;
        case JsonType::Object:
            writer.WriteObjectStart();
            for (const auto& [key, value] : value_.members->All()) {
                writer.WritePropertyName(key);
                writeChild(value);
            }
            writer.WriteObjectEnd();
            break;
        case JsonType::Array:
            writer.WriteArrayStart();
            std::ranges::for_each(value_.list->All(), writeChild);
            writer.WriteArrayEnd();
            break;
        case JsonType::String: noText_ ? writer.WriteNull() : writer.Write(GetString()); break;
        case JsonType::Int:
        case JsonType::Long: writer.Write(ToLong()); break;
        case JsonType::Double: writer.Write(GetDouble()); break;
        case JsonType::Boolean: writer.Write(GetBoolean()); break;
    }
}

void JsonData::OutdateKeptTexts() {
    CacheTable& caches = Caches();
    const std::lock_guard lock(caches.lock);
    // May be cleared because the loop below removes each kept text that holds this node.
    cacheFlags_.fetch_and(~kWritten, std::memory_order_relaxed);
    std::erase_if(caches.texts, [this](const auto& entry) {
        const auto& [owner, kept] = entry;
        if (!kept.written.Holds(*this)) return false;
        // The owner may be a distant ancestor, or one of several for a shared node. Its flag goes
        // with its entry, so that its next `ToJson` writes afresh.
        owner->cacheFlags_.fetch_and(~kKeepsText, std::memory_order_relaxed);
        return true;
    });
}

std::optional<JsonText> JsonData::KeptText() const {
    // Spares nodes without a kept text the lock.
    if (!(cacheFlags_.load(std::memory_order_relaxed) & kKeepsText)) return std::nullopt;
    CacheTable& caches = Caches();
    const std::lock_guard lock(caches.lock);
    const auto kept = caches.texts.find(this);
    // The flag was read without the lock, so another thread may have removed the entry since.
    if (kept == caches.texts.end()) return std::nullopt;
    return kept->second.text;
}

void JsonData::Keep(const JsonText& text, WrittenNodes written) const {
    // Sorting can take long for a big tree, so it is done before the lock is taken.
    written.Seal();
    CacheTable& caches = Caches();
    const std::lock_guard lock(caches.lock);
    caches.texts.insert_or_assign(this, CacheTable::Kept{text, std::move(written)});
    cacheFlags_.fetch_or(kKeepsText, std::memory_order_relaxed);
}

void JsonData::DropKeptText() const noexcept {
    CacheTable& caches = Caches();
    const std::lock_guard lock(caches.lock);
    // The table is keyed by address, so an entry must not outlast its node: another node could be
    // made in the same place.
    caches.texts.erase(this);
    cacheFlags_.fetch_and(~kKeepsText, std::memory_order_relaxed);
}

JsonMembers& JsonData::EnsureMembers() {
    // A node without a type takes the one that its first use asks for; a node of another type
    // throws below.
    if (GetJsonType() == JsonType::None) SetJsonType(JsonType::Object);
    Require(IsObject(), "Instance of JsonData is not a dictionary");
    return *value_.members;
}

JsonData::List& JsonData::EnsureList() {
    if (GetJsonType() == JsonType::None) SetJsonType(JsonType::Array);
    Require(IsArray(), "Instance of JsonData is not a list");
    return *value_.list;
}

void JsonData::Hold(JsonType type, Payload value, bool bodyInArena) {
    Outdate();
    // Must precede the assignments, as DropBody finds the old body through the old type and
    // payload. The new body is already built by then, so a failed allocation leaves the node as it
    // was.
    if (HoldsBody()) DropBody();
    type_ = static_cast<std::uint8_t>(type);
    value_ = value;
    bodyInArena_ = bodyInArena;
}

void JsonData::DropBody() noexcept {
    ReleaseBatch batch;
    DropBody(batch);
}

void JsonData::DropBody(ReleaseBatch& batch) noexcept {
    void* body = nullptr;
    switch (GetJsonType()) {
        case JsonType::String: body = value_.text; break;
        case JsonType::Array:
            // The children go first, into the caller's batch, then the container is destroyed, and
            // its room is given back last. A text body needs just that last step.
            value_.list->Clear(batch);
            std::destroy_at(value_.list);
            body = value_.list;
            break;
        case JsonType::Object:
            value_.members->Clear(batch);
            std::destroy_at(value_.members);
            body = value_.members;
            break;
        default: return;
    }
    // From here the node no longer claims a body, so it cannot be dropped twice.
    type_ = static_cast<std::uint8_t>(JsonType::None);
    // Room must go back to where it came from, which `bodyInArena_` records.
    bodyInArena_ ? batch.Release(body) : ::operator delete(body);
}

// Builds a body in the arena, or on the heap if `arena` is null. The caller must pass the matching
// flag to Hold.
template <class Body, class... Arguments>
Body* JsonData::MakeBody(NodeArena* arena, Arguments&&... arguments) {
    void* room = arena ? arena->Allocate(sizeof(Body)) : ::operator new(sizeof(Body));
    try {
        return new (room) Body(std::forward<Arguments>(arguments)...);
    } catch (...) {
        // Placement new does not give back room that was allocated separately, so a throwing
        // constructor would leak it.
        arena ? NodeArena::Release(room) : ::operator delete(room);
        throw;
    }
}

void JsonData::SetText(std::string_view text, NodeArena* arena) {
    // Header and characters share one allocation: "abc" takes sizeof(TextBody) + 3 bytes.
    const std::size_t size = sizeof(TextBody) + text.size();
    void* room = arena ? arena->Allocate(size) : ::operator new(size);
    auto* body = new (room) TextBody{text.size()};
    // Copied before Hold drops the old body, so `text` may be a view of this node's own text.
    std::memcpy(body + 1, text.data(), text.size());
    Hold(JsonType::String, {.text = body}, arena != nullptr);
    // Hold leaves this flag alone, so one set by an earlier null text has to be cleared here.
    noText_ = false;
}

void JsonData::SetElements(std::span<JsonRef> elements, NodeArena& arena) {
    // The body is built in the arena before Hold runs, and `true` makes DropBody release it
    // through the batch.
    Hold(JsonType::Array, {.list = MakeBody<List>(&arena, elements, arena)}, true);
}

void JsonData::SetMembers(std::span<JsonMember> members, NodeArena& arena, const JsonKeyStore::Share& keys) {
    Hold(JsonType::Object, {.members = MakeBody<JsonMembers>(&arena, members, arena, keys)}, true);
}

void JsonData::ThrowUnreadable(std::string_view key, const JsonRef& member) {
    // Tells a member that is null from one that has a value of the wrong type.
    if (!member) throw NullValueError("[JsonData] the member '{}' is null", key);
    throw InvalidCastError("[JsonData] the member '{}' cannot be read as the type asked for", key);
}

}  // namespace overture
