#pragma once

#include "json/JsonRef.h"

namespace overture {

/// Makes the nodes of one read in blocks, since asking the heap for each would cost more than the parsing.
///
/// The nodes are ordinary shared ones: they outlive the arena and may be dropped on any thread. A block is
/// freed with the last of its nodes, so one that is kept holds on to some 10 KiB at most.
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

    Block* block_ = nullptr;
};

}  // namespace overture
