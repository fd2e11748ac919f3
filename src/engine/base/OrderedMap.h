/*
 * Keeps the entries in a linked list, which fixes their order, and beside it a hash index from
 * each key to its list node. Lookups go through the index and enumeration through the list, so
 * whatever adds or removes an entry must change both. List nodes stay where they are, which keeps
 * the stored iterators good while other entries come and go.
 */
#pragma once

#include <cstddef>
#include <initializer_list>
#include <list>
#include <unordered_map>
#include <utility>

#include "engine/base/Error.h"

namespace overture::engine {

/// A hash map that enumerates in the order in which its keys were first added. It is shaped like `std::map`,
/// and as there, a reference to an entry stays good until that entry is erased.
template <class Key, class Mapped>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Mapped;
    using value_type = std::pair<const Key, Mapped>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) { AddAll(entries); }
    // The index holds iterators into its own list, so a memberwise copy would point into the other
    // map. Adding the entries again builds a fresh index.
    OrderedMap(const OrderedMap& other) { AddAll(other); }
    OrderedMap(OrderedMap&&) noexcept = default;
    // Taking the argument by value serves copying and moving alike. Swapping lists leaves their
    // iterators good, so each index still fits the list it travels with.
    OrderedMap& operator=(OrderedMap other) noexcept {
        entries_.swap(other.entries_);
        index_.swap(other.index_);
        return *this;
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    bool contains(const Key& key) const { return index_.contains(key); }
    iterator find(const Key& key) {
        const auto found = index_.find(key);
        return found == index_.end() ? end() : found->second;
    }
    const_iterator find(const Key& key) const { return const_cast<OrderedMap&>(*this).find(key); }

    /// Throws `KeyNotFoundError`.
    Mapped& at(const Key& key) {
        const auto found = find(key);
        if (found == end()) throw KeyNotFoundError("the key is not in the dictionary");
        return found->second;
    }
    const Mapped& at(const Key& key) const { return const_cast<OrderedMap&>(*this).at(key); }

    // An absent key is added with a value-initialized `Mapped`, as in `std::map`.
    Mapped& operator[](const Key& key) { return try_emplace(key).first->second; }

    template <class... Args>
    std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
        // For a key already present the arguments go unused, and the entry keeps its value and its
        // place.
        if (const auto found = find(key); found != end()) return {found, false};
        const auto added = entries_.emplace(end(), key, Mapped(std::forward<Args>(args)...));
        index_.emplace(key, added);
        return {added, true};
    }

    iterator erase(const_iterator entry) {
        // The index goes first, because the key it is looked up by lives in the node that the next
        // line frees.
        index_.erase(entry->first);
        return entries_.erase(entry);
    }
    std::size_t erase(const Key& key) {
        const auto found = find(key);
        if (found == end()) return 0;
        erase(found);
        return 1;
    }
    void clear() {
        index_.clear();
        entries_.clear();
    }

private:
    // Of entries with equal keys the first one wins, since `try_emplace` leaves it alone.
    void AddAll(const auto& entries) {
        for (const auto& [key, value] : entries) try_emplace(key, value);
    }

    std::list<value_type> entries_;
    std::unordered_map<Key, iterator> index_;
};

}  // namespace overture::engine

namespace overture {
using engine::OrderedMap;
}
