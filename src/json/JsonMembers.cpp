#include "json/JsonMembers.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace overture {
namespace {

constexpr std::size_t kMostMembersScanned = 32;

std::size_t Sketch(std::string_view key) {
    if (key.empty()) return 0;
    return key.size() * 31 + static_cast<unsigned char>(key.front()) * 7 +
           static_cast<unsigned char>(key.back());
}

}  // namespace

JsonKey::JsonKey(std::string_view name) {
    if (name.empty()) return;
    void* storage = ::operator new(sizeof(Text) + name.size());
    text_ = new (storage) Text{.size = static_cast<std::uint32_t>(name.size())};
    std::memcpy(text_ + 1, name.data(), name.size());
}

void JsonKey::Free(Text* text) noexcept {
    text->~Text();
    ::operator delete(text);
}

std::optional<std::size_t> JsonMembers::PositionOf(std::string_view key) const {
    if (index_) {
        const auto found = index_->find(key);
        return found == index_->end() ? std::nullopt : std::optional(found->second);
    }
    for (std::size_t position = 0; position < members_.size(); ++position) {
        if (members_[position].key == key) return position;
    }
    return std::nullopt;
}

void JsonMembers::Insert(std::size_t position, std::string_view key, JsonRef value) {
    if (const auto present = PositionOf(key)) return SetAt(*present, std::move(value));
    members_.insert(members_.begin() + position, {JsonKey(key), std::move(value)});
    if (index_ || members_.size() > kMostMembersScanned) IndexFrom(position);
}

void JsonMembers::Assign(std::span<JsonKey> keys, std::span<JsonRef> values) {
    members_.clear();
    index_.reset();
    members_.reserve(keys.size());
    if (keys.size() > kMostMembersScanned) {
        for (std::size_t i = 0; i < keys.size(); ++i) Set(keys[i], std::move(values[i]));
        return;
    }
    // A key given twice is rare, so a key is looked for among the earlier ones only where one of them has
    // the same length and first and last characters.
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string_view key = keys[i].View();
        const std::uint64_t mark = std::uint64_t{1} << (Sketch(key) % 64);
        if (seen & mark) {
            if (const auto present = PositionOf(key)) {
                SetAt(*present, std::move(values[i]));
                continue;
            }
        }
        seen |= mark;
        members_.push_back({std::move(keys[i]), std::move(values[i])});
    }
}

void JsonMembers::RemoveAt(std::size_t position) {
    if (index_) index_->erase(index_->find(members_[position].key.View()));
    members_.erase(members_.begin() + position);
    if (index_) IndexFrom(position);
}

void JsonMembers::IndexFrom(std::size_t position) {
    if (!index_) {
        index_ = std::make_unique<Index>();
        position = 0;
    }
    for (; position < members_.size(); ++position) (*index_)[std::string(members_[position].key)] = position;
}

}  // namespace overture
