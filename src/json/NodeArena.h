#pragma once

#include "json/JsonRef.h"

namespace overture {

/// Makes the nodes of one read in blocks, since asking the heap for each would cost more than the parsing.
///
/// The nodes are ordinary shared ones: they outlive the arena and may be dropped on any thread. A block is
/// given up with the last of its nodes, so one that is kept holds on to some 10 KiB at most. The blocks
/// given up are kept for the next reads, up to 16 MiB in all, and freed beyond that.
class NodeArena {
public:
    NodeArena() = default;
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;
    ~NodeArena();

    JsonRef MakeNode();
    /// Destroys a node that an arena made, once it has no share left.
    static void Free(JsonData* node) noexcept;

private:
    struct Block;
    class SpareBlocks;

    Block* block_ = nullptr;
};

}  // namespace overture
