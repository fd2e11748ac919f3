#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <utility>

#include "engine/base/Error.h"
#include "json/NodeArena.h"

namespace overture {

/// The elements of an array or the members of an object, in a run that grows as `std::vector` does. A read
/// leaves the run exactly filled in a piece of its `NodeArena`; the first insertion after that moves it to
/// the heap. Positions are not checked. An item drops what it holds into a `ReleaseBatch` with `Drop`.
template <class T>
class JsonItems {
public:
    JsonItems() = default;
    /// Moves the items into a piece of the arena.
    JsonItems(std::span<T> items, NodeArena& arena) {
        if (items.empty()) return;
        CheckCount(items.size());
        items_ = static_cast<T*>(arena.Allocate(items.size() * sizeof(T)));
        std::uninitialized_move(items.begin(), items.end(), items_);
        size_ = static_cast<std::uint32_t>(items.size());
    }
    JsonItems(JsonItems&& other) noexcept
        : items_(std::exchange(other.items_, nullptr)),
          size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)) {}
    JsonItems& operator=(JsonItems&& other) noexcept {
        std::swap(items_, other.items_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
        return *this;
    }
    ~JsonItems() {
        if (items_) Clear();
    }

    std::span<T> All() { return {items_, size_}; }
    std::span<const T> All() const { return {items_, size_}; }
    std::size_t Size() const { return size_; }
    T& operator[](std::size_t position) { return items_[position]; }
    const T& operator[](std::size_t position) const { return items_[position]; }

    void Insert(std::size_t position, T item) {
        if (size_ >= capacity_) Grow();
        std::construct_at(items_ + size_);
        std::move_backward(items_ + position, items_ + size_, items_ + size_ + 1);
        items_[position] = std::move(item);
        ++size_;
    }

    void Erase(std::size_t position) {
        std::move(items_ + position + 1, items_ + size_, items_ + position);
        std::destroy_at(items_ + --size_);
    }

    void Clear() noexcept {
        ReleaseBatch batch;
        Clear(batch);
    }
    /// Gives back the memory of the run, and of what its items held last, into the batch.
    void Clear(ReleaseBatch& batch) noexcept {
        if (!items_) return;
        for (T& item : All()) {
            item.Drop(batch);
            std::destroy_at(&item);
        }
        InArena() ? batch.Release(items_) : ::operator delete(items_);
        items_ = nullptr;
        size_ = capacity_ = 0;
    }

private:
    /// A read leaves no room to grow into, and says so with a capacity of zero.
    bool InArena() const { return capacity_ == 0; }

    static void CheckCount(std::size_t count) {
        if (count > UINT32_MAX / 2) {
            throw OutOfRangeError("[JsonData] {} items are more than it holds", count);
        }
    }

    void Grow() {
        const std::size_t capacity = std::max<std::size_t>(4, 2 * std::size_t{size_});
        CheckCount(capacity);
        T* items = static_cast<T*>(::operator new(capacity * sizeof(T)));
        std::uninitialized_move(items_, items_ + size_, items);
        const std::uint32_t size = size_;
        Clear();
        items_ = items;
        size_ = size;
        capacity_ = static_cast<std::uint32_t>(capacity);
    }

    T* items_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
};

}  // namespace overture
