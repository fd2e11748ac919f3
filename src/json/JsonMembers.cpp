#include "json/JsonMembers.h"

namespace overture {
namespace {

constexpr std::size_t kMostMembersScanned = 32;

}  // namespace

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

void JsonMembers::Set(std::string_view key, JsonRef value) {
    Insert(members_.size(), key, std::move(value));
}

void JsonMembers::Insert(std::size_t position, std::string_view key, JsonRef value) {
    if (const auto present = PositionOf(key)) return SetAt(*present, std::move(value));
    members_.insert(members_.begin() + position, {std::string(key), std::move(value)});
    if (index_ || members_.size() > kMostMembersScanned) IndexFrom(position);
}

void JsonMembers::RemoveAt(std::size_t position) {
    if (index_) index_->erase(members_[position].key);
    members_.erase(members_.begin() + position);
    if (index_) IndexFrom(position);
}

void JsonMembers::IndexFrom(std::size_t position) {
    if (!index_) {
        index_ = std::make_unique<Index>();
        position = 0;
    }
    for (; position < members_.size(); ++position) (*index_)[members_[position].key] = position;
}

}  // namespace overture
