#include "json/NodeArena.h"

#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>

#include "json/JsonData.h"

namespace overture {
namespace {

/// A block is aligned to its size, so that a node finds its block from its own address.
constexpr std::size_t kBlockBytes = 4096;

}  // namespace

struct alignas(kBlockBytes) NodeArena::Block {
    struct alignas(JsonData) Slot {
        std::array<std::byte, sizeof(JsonData)> bytes;
    };
    static constexpr std::size_t kSlots = (kBlockBytes - 2 * sizeof(std::size_t)) / sizeof(Slot);

    static Block* Of(JsonData* node) {
        return std::bit_cast<Block*>(std::bit_cast<std::uintptr_t>(node) & ~(kBlockBytes - 1));
    }

    /// Gives up shares of the block, and frees it with the last.
    void Release(std::size_t count) {
        if (shares.fetch_sub(count, std::memory_order_acq_rel) == count) delete this;
    }

    /// One for each slot. The arena holds those of the slots that it has not handed out.
    std::atomic<std::size_t> shares = kSlots;
    std::size_t used = 0;
    std::array<Slot, kSlots> slots;
};

NodeArena::~NodeArena() {
    if (block_) block_->Release(Block::kSlots - block_->used);
}

JsonRef NodeArena::MakeNode() {
    if (!block_) block_ = new Block;
    auto* node = new (&block_->slots[block_->used++]) JsonData();
    node->inArena_ = true;
    if (block_->used == Block::kSlots) block_ = nullptr;
    return JsonRef(node);
}

void NodeArena::Free(JsonData* node) noexcept {
    Block* block = Block::Of(node);
    node->~JsonData();
    block->Release(1);
}

}  // namespace overture
