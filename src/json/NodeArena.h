#pragma once

#include <array>
#include <cstddef>

#include "json/JsonRef.h"

namespace overture {

/// Hands out the memory of the nodes of one read, and of the texts, elements and members that they hold, in
/// blocks, since asking the heap for each piece would cost more than the parsing. The nodes stand side by
/// side in blocks of their own, in the order in which they are made, so that a tree's kept text notes them as
/// a few runs of addresses.
///
/// A piece outlives the arena: each block counts its pieces and is freed with the last of them, which may be
/// given back on any thread. So a node that is kept holds on to one block of 16 KiB; a piece too large to
/// share a block gets one of its own.
class NodeArena {
public:
    NodeArena() = default;
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;
    ~NodeArena();

    /// A `None` node, made in a block.
    JsonRef MakeNode();
    /// Room for `size` bytes, aligned for a pointer or a double, good until `Release`.
    void* Allocate(std::size_t size);
    /// Gives back a piece that `Allocate` or `MakeNode` handed out, on any thread.
    static void Release(void* piece) noexcept;

private:
    friend class ReleaseBatch;
    struct Block;
    /// The block that pieces of one sort are taken from, as far as it is filled.
    struct Filling {
        Block* block = nullptr;
        std::byte* next = nullptr;
        std::byte* end = nullptr;
        std::size_t handedOut = 0;
    };

    static void* Take(Filling& filling, std::size_t size);
    /// Gives up the shares of the block that the arena has not handed out.
    static void Leave(Filling& filling) noexcept;

    Filling nodes_;
    Filling bodies_;
};

/// Gives back pieces of `NodeArena` blocks as `NodeArena::Release` does, but counts them out of each block
/// once for a run of them, when the batch moves on to other blocks or ends. Dropping a tree that was read in
/// one go gives back its pieces a block at a time, so this spares an atomic step for almost every piece.
/// Lives on the stack of one thread, for one drop.
class ReleaseBatch {
public:
    ReleaseBatch() = default;
    ReleaseBatch(const ReleaseBatch&) = delete;
    ReleaseBatch& operator=(const ReleaseBatch&) = delete;
    ~ReleaseBatch();

    void Release(void* piece) noexcept;

private:
    struct Pending {
        NodeArena::Block* block = nullptr;
        std::size_t count = 0;
    };

    /// A tree's nodes and bodies stand in blocks of their own, and a drop goes from one to the other at each
    /// node, so a few blocks are pending at a time.
    std::array<Pending, 4> pending_{};
    std::size_t next_ = 0;
};

}  // namespace overture
