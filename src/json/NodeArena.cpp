#include "json/NodeArena.h"

#include <array>
#include <atomic>
#include <cstddef>

#include "json/JsonData.h"

namespace overture {

struct NodeArena::Block {
    /// As many as a node can name with its slot, which leaves one value for a node made on its own.
    static constexpr std::size_t kSlots = JsonData::kOwnAllocation;

    struct alignas(JsonData) Slot {
        std::array<std::byte, sizeof(JsonData)> bytes;
    };

    static Block& Of(JsonData& node) {
        Slot* first = reinterpret_cast<Slot*>(&node) - node.arenaSlot_;
        return *reinterpret_cast<Block*>(reinterpret_cast<std::byte*>(first) - offsetof(Block, slots));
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
    auto* node = new (&block_->slots[block_->used]) JsonData();
    node->arenaSlot_ = static_cast<std::uint8_t>(block_->used++);
    if (block_->used == Block::kSlots) block_ = nullptr;
    return JsonRef(node);
}

void NodeArena::Free(JsonData* node) noexcept {
    Block& block = Block::Of(*node);
    node->~JsonData();
    block.Release(1);
}

}  // namespace overture
