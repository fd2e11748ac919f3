#include "json/NodeArena.h"

#include <atomic>
#include <cstdint>
#include <new>

#include "json/JsonData.h"

namespace overture {
namespace {

/// Blocks are aligned to their size, so that a piece finds its block from its own address.
constexpr std::size_t kBlockSize = 16 * 1024;
constexpr std::align_val_t kBlockAlignment{kBlockSize};
constexpr std::size_t kPieceAlignment = alignof(std::max_align_t) < 8 ? alignof(std::max_align_t) : 8;
/// Beyond this a piece takes a block of its own, so that a block wastes little at its end.
constexpr std::size_t kLargestSharedPiece = kBlockSize / 8;

constexpr std::size_t RoundUp(std::size_t size) {
    return (size + kPieceAlignment - 1) & ~(kPieceAlignment - 1);
}

}  // namespace

struct NodeArena::Block {
    /// More than a block can ever hand out. The arena holds those that it has not handed out yet.
    static constexpr std::size_t kMostShares = kBlockSize / kPieceAlignment;

    static Block* Make(std::size_t size, std::size_t shares) {
        return new (::operator new(size, kBlockAlignment)) Block{shares};
    }

    static Block& Of(void* piece) {
        return *reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(piece) & ~(kBlockSize - 1));
    }

    std::byte* First() { return reinterpret_cast<std::byte*>(this) + RoundUp(sizeof(Block)); }

    /// Gives up shares of the block, and frees it with the last.
    void Release(std::size_t count) noexcept {
        if (shares.fetch_sub(count, std::memory_order_acq_rel) != count) return;
        this->~Block();
        ::operator delete(this, kBlockAlignment);
    }

    std::atomic<std::size_t> shares;
};

NodeArena::~NodeArena() {
    Leave(nodes_);
    Leave(bodies_);
}

JsonRef NodeArena::MakeNode() {
    auto* node = new (Take(nodes_, sizeof(JsonData))) JsonData();
    node->inArena_ = true;
    return JsonRef(node);
}

void* NodeArena::Allocate(std::size_t size) {
    if (size > SIZE_MAX - kBlockSize) throw std::bad_alloc();
    size = RoundUp(size);
    if (size <= kLargestSharedPiece) return Take(bodies_, size);
    return Block::Make(RoundUp(sizeof(Block)) + size, 1)->First();
}

void NodeArena::Release(void* piece) noexcept {
    Block::Of(piece).Release(1);
}

void* NodeArena::Take(Filling& filling, std::size_t size) {
    if (static_cast<std::size_t>(filling.end - filling.next) < size) {
        Leave(filling);
        filling.block = Block::Make(kBlockSize, Block::kMostShares);
        filling.next = filling.block->First();
        filling.end = reinterpret_cast<std::byte*>(filling.block) + kBlockSize;
    }
    ++filling.handedOut;
    return std::exchange(filling.next, filling.next + size);
}

void NodeArena::Leave(Filling& filling) noexcept {
    if (filling.block) filling.block->Release(Block::kMostShares - filling.handedOut);
    filling = {};
}

ReleaseBatch::~ReleaseBatch() {
    for (const Pending& each : pending_) {
        if (each.block) each.block->Release(each.count);
    }
}

void ReleaseBatch::Release(void* piece) noexcept {
    NodeArena::Block* block = &NodeArena::Block::Of(piece);
    for (Pending& each : pending_) {
        if (each.block == block) {
            ++each.count;
            return;
        }
    }
    Pending& oldest = pending_[next_++ % pending_.size()];
    if (oldest.block) oldest.block->Release(oldest.count);
    oldest = {block, 1};
}

}  // namespace overture
