#include "json/NodeArena.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <utility>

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
    void Release(std::size_t count);

    /// One for each slot. The arena holds those of the slots that it has not handed out.
    std::atomic<std::size_t> shares = kSlots;
    std::size_t used = 0;
    /// The next of the spare blocks, while this one is among them.
    Block* nextSpare = nullptr;
    std::array<Slot, kSlots> slots;
};

/// Blocks whose nodes have all gone, kept for the reads to come up to a bound. A tree is mostly read soon
/// after another has been dropped, and memory that has been given back to the system costs a page fault
/// for every page when it is handed out again. Trees are read and dropped on any thread, hence the lock.
class NodeArena::SpareBlocks {
public:
    static constexpr std::size_t kMostBytes = std::size_t{16} << 20;

    /// Nodes may outlive every static, so the spare blocks are never destroyed.
    static SpareBlocks& Instance() {
        static auto* spare = new SpareBlocks;
        return *spare;
    }

    Block* Take() {
        const std::lock_guard guard(lock_);
        Block* block = first_;
        if (block) {
            first_ = block->nextSpare;
            --count_;
        }
        return block;
    }

    /// Frees the block where enough are kept already.
    void Give(Block* block) {
        {
            const std::lock_guard guard(lock_);
            if (count_ < kMostBytes / sizeof(Block)) {
                block->nextSpare = std::exchange(first_, block);
                ++count_;
                return;
            }
        }
        delete block;
    }

private:
    std::mutex lock_;
    Block* first_ = nullptr;
    std::size_t count_ = 0;
};

void NodeArena::Block::Release(std::size_t count) {
    if (shares.fetch_sub(count, std::memory_order_acq_rel) != count) return;
    shares.store(kSlots, std::memory_order_relaxed);
    used = 0;
    SpareBlocks::Instance().Give(this);
}

NodeArena::~NodeArena() {
    if (block_) block_->Release(Block::kSlots - block_->used);
}

JsonRef NodeArena::MakeNode() {
    if (!block_) {
        block_ = SpareBlocks::Instance().Take();
        if (!block_) block_ = new Block;
    }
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
