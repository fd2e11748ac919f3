#include "json/NodeArena.h"

#include <array>
#include <atomic>
#include <cstddef>

#include "json/JsonData.h"

namespace overture {

struct NodeArena::Block {
    static constexpr std::size_t kSlots = 48;

    /// A node, and what `std::allocate_shared` keeps beside it.
    struct alignas(JsonData) Slot {
        std::array<std::byte, sizeof(JsonData) + 4 * sizeof(void*)> bytes;
    };

    /// Gives up shares of the block, and frees it with the last.
    void Release(std::size_t count) {
        if (shares.fetch_sub(count, std::memory_order_acq_rel) == count) delete this;
    }

    /// One for each slot. The arena holds those of the slots that it has not handed out.
    std::atomic<std::size_t> shares = kSlots;
    std::size_t used = 0;
    std::array<Slot, kSlots> slots;
};

template <class T>
struct NodeArena::SlotAllocator {
    using value_type = T;

    explicit SlotAllocator(Block* block) : block(block) {}
    template <class Other>
    SlotAllocator(const SlotAllocator<Other>& other) : block(other.block) {}

    T* allocate(std::size_t) {
        static_assert(sizeof(T) <= sizeof(Block::Slot) && alignof(T) <= alignof(Block::Slot));
        return reinterpret_cast<T*>(&block->slots[block->used++]);
    }
    void deallocate(T*, std::size_t) { block->Release(1); }
    bool operator==(const SlotAllocator&) const = default;

    Block* block;
};

NodeArena::~NodeArena() {
    if (block_) block_->Release(Block::kSlots - block_->used);
}

JsonRef NodeArena::MakeNode() {
    if (!block_) block_ = new Block;
    JsonRef node = std::allocate_shared<JsonData>(SlotAllocator<JsonData>(block_));
    if (block_->used == Block::kSlots) block_ = nullptr;
    return node;
}

}  // namespace overture
