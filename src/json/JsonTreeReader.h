#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "json/JsonMembers.h"
#include "json/JsonRef.h"
#include "json/Lexer.h"
#include "json/NodeArena.h"

namespace overture {

class JsonReader;

/// Makes the empty nodes of a tree that is being read.
using WrapperFactory = std::function<JsonRef()>;

/// Builds trees from a reader's tokens. Both operations start at the token that the reader stands on, and
/// leave it on the value's last.
class JsonTreeReader {
public:
    /// Without a factory the nodes are plain `JsonData`.
    explicit JsonTreeReader(JsonReader& reader, WrapperFactory factory = {})
        : reader_(reader), factory_(std::move(factory)) {}

    /// Null for a JSON null and at the end of an array; a `None` node where no value starts.
    JsonRef ReadNode();
    void ReadInto(JsonData& node);

private:
    void ReadElements(JsonData& node);
    void ReadMembers(JsonData& node);
    /// The name that the reader stands on, in the read's key store: the key of the member at the same
    /// position of the object read last at the same depth where they are equal, which `isRecent` says it is.
    JsonKey SharedKey(std::size_t position, bool isRecent);
    /// The name of the member at that position of the object read last at this depth, if it had one.
    const LiteralName* RecentName(std::size_t position) const;

    struct RecentKey {
        JsonKey key;
        LiteralName name;
    };

    JsonReader& reader_;
    WrapperFactory factory_;
    NodeArena arena_;
    /// Made with the first object.
    JsonKeyStore::Share keys_;
    /// The children of all open arrays and objects wait here, so that each list is allocated once.
    std::vector<JsonRef> elements_;
    std::vector<JsonMember> members_;
    /// For each depth, the names of the object read last there.
    std::vector<std::vector<RecentKey>> recentKeys_;
    std::size_t depth_ = 0;
};

}  // namespace overture
