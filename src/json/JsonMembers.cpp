/*
 * Keeps an object's members in order and finds them by key, with a scan while they are few and
 * through a hash index from key to position beyond that. A key's text is a header with the
 * characters behind it, either counted on the heap or placed in a chunk of a store. A read hands
 * over its members at once, with repeated keys folded first; later insertions and removals
 * renumber the index, which must match the positions whenever it exists.
 */
#include "json/JsonMembers.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace overture {
namespace {

constexpr std::size_t kMostMembersScanned = 32;
/// Room for the keys of a read comes in chunks of this size at least.
constexpr std::size_t kKeyChunkSize = 4096;

// Equal keys give equal sketches, but different keys may too, as "abc" and "adc" do. A match
// therefore calls for a real comparison.
std::size_t Sketch(std::string_view key) {
    if (key.empty()) return 0;
    return key.size() * 31 + static_cast<unsigned char>(key.front()) * 7 +
           static_cast<unsigned char>(key.back());
}

}  // namespace

JsonKey::JsonKey(std::string_view name) {
    if (name.empty()) return;
    void* storage = ::operator new(sizeof(Text) + name.size());
    auto* text = new (storage) Text{.size = static_cast<std::uint32_t>(name.size())};
    std::memcpy(text + 1, name.data(), name.size());
    text_ = reinterpret_cast<std::uintptr_t>(text);
}

JsonKey::JsonKey(const JsonKey& other) {
    // The new key holds no share of the store and could outlive it, so it gets its own counted
    // text on the heap.
    if (other.text_ & kInStore) {
        *this = JsonKey(other.View());
        return;
    }
    text_ = other.text_;
    if (text_) Owned()->shares.fetch_add(1, std::memory_order_relaxed);
}

void JsonKey::Free(Text* text) noexcept {
    text->~Text();
    ::operator delete(text);
}

JsonKey JsonKeyStore::Add(std::string_view name) {
    if (name.empty()) return {};
    constexpr std::size_t kAlignment = alignof(JsonKey::Text);
    // Rounded up so that the next header is aligned, which also leaves the low bit of its address
    // free for `kInStore`. With an 8-byte header and an alignment of 4, a 5-character name takes
    // 16 bytes, not 13.
    const std::size_t size = (sizeof(JsonKey::Text) + name.size() + kAlignment - 1) & ~(kAlignment - 1);
    if (static_cast<std::size_t>(end_ - next_) < size) {
        // A name too long for a usual chunk gets one of its own size. Earlier chunks stay where
        // they are, so keys already given out remain good.
        const std::size_t chunk = std::max(kKeyChunkSize, size);
        chunks_.push_back(std::make_unique_for_overwrite<std::byte[]>(chunk));
        next_ = chunks_.back().get();
        end_ = next_ + chunk;
    }
    auto* text = new (next_) JsonKey::Text{.size = static_cast<std::uint32_t>(name.size())};
    std::memcpy(text + 1, name.data(), name.size());
    next_ += size;
    return JsonKey(reinterpret_cast<std::uintptr_t>(text) | JsonKey::kInStore);
}

std::optional<std::size_t> JsonMembers::PositionOf(std::string_view key) const {
    if (index_) {
        const auto found = index_->find(key);
        return found == index_->end() ? std::nullopt : std::optional(found->second);
    }
    for (std::size_t position = 0; position < members_.Size(); ++position) {
        if (members_[position].key == key) return position;
    }
    return std::nullopt;
}

JsonMembers::JsonMembers(std::span<JsonMember> read, NodeArena& arena, JsonKeyStore::Share keys)
    : keys_(std::move(keys)) {
    // Done in the body because `DropRepeatedKeys` may set `index_`, which is initialized after
    // `members_`.
    members_ = JsonItems<JsonMember>(read.first(DropRepeatedKeys(read)), arena);
}

void JsonMembers::Insert(std::size_t position, std::string_view key, JsonRef value) {
    if (const auto present = PositionOf(key)) return SetAt(*present, std::move(value));
    members_.Insert(position, {JsonKey(key), std::move(value)});
    // The members behind the new one have moved up, so their positions are renumbered. The 33rd
    // member brings the first index.
    if (index_ || members_.Size() > kMostMembersScanned) IndexFrom(position);
}

// Folds in place: a, b, a with the values 1, 2, 3 becomes a, b with 3, 2, and the answer is 2.
std::size_t JsonMembers::DropRepeatedKeys(std::span<JsonMember> read) {
    std::size_t kept = 0;
    const auto keep = [&](JsonMember& member) {
        if (&read[kept] != &member) read[kept] = std::move(member);
        ++kept;
    };
    if (read.size() > kMostMembersScanned) {
        Index index;
        for (JsonMember& member : read) {
            const auto [found, added] = index.try_emplace(std::string(member.key.View()), kept);
            if (added) {
                keep(member);
            } else {
                read[found->second].value = std::move(member.value);
            }
        }
        // Its positions are those in the front part, which the run takes over unchanged, so the
        // index can be kept.
        index_ = std::make_unique<Index>(std::move(index));
        return kept;
    }
    // A key given twice is rare, so a key is looked for among the earlier ones only where one of them has
    // the same length and first and last characters.
    std::uint64_t seen = 0;
    for (JsonMember& member : read) {
        // One bit of 64 for each sketch: "a" gives 31 + 679 + 679 = 1389, hence bit 45. A clear
        // bit proves that the key is new.
        const std::uint64_t mark = std::uint64_t{1} << (Sketch(member.key.View()) % 64);
        if (seen & mark) {
            const auto earlier = std::ranges::find(read.first(kept), member.key.View(),
                                                   [](const JsonMember& each) { return each.key.View(); });
            if (earlier != read.begin() + kept) {
                earlier->value = std::move(member.value);
                continue;
            }
        }
        seen |= mark;
        keep(member);
    }
    return kept;
}

void JsonMembers::RemoveAt(std::size_t position) {
    // Must come before the erasure, which destroys the key that is looked up here.
    if (index_) index_->erase(index_->find(members_[position].key.View()));
    members_.Erase(position);
    if (index_) IndexFrom(position);
}

void JsonMembers::IndexFrom(std::size_t position) {
    if (!index_) {
        index_ = std::make_unique<Index>();
        position = 0;
    }
    for (; position < members_.Size(); ++position) (*index_)[std::string(members_[position].key)] = position;
}

}  // namespace overture
