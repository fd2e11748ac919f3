#pragma once

#include <string_view>
#include <vector>

#include "json/JsonTreeReader.h"
#include "json/MapperPolicy.h"
#include "json/TypeLayout.h"

namespace overture {

class JsonReader;

/// One typed read: takes a reader's tokens straight into an object's storage.
///
/// Both operations start at the token that the reader stands on, and leave it on the value's last.
class ObjectReader {
public:
    ObjectReader(JsonReader& reader, TypeLayouts& layouts, const MapperPolicy& policy)
        : reader_(reader), trees_(reader), layouts_(layouts), policy_(policy) {}

    /// The target must be newly made. False, with the target as it was, if the value does not lead to one of
    /// its type.
    bool ReadInto(const TypeLayout& layout, void* target);
    /// Null where `ReadInto` would be false.
    Value ReadBoxed(const TypeLayout& layout);

private:
    bool ReadPlain(const TypeLayout& layout, void* target);
    bool ReadNullable(const TypeLayout& layout, void* holder);
    bool ReadObject(const TypeLayout& layout, void* target);
    void ReadRecord(const TypeLayout& layout, void* record);
    void ReadField(const TypeLayout& layout, void* field);
    void ReadDictionary(const TypeLayout& layout, void* dictionary);
    void* AddEntry(const Type& type, void* dictionary, std::string_view name) const;
    void ReadSequence(const TypeLayout& layout, void* sequence);
    /// Appends the value that the reader stands on to a list, as an element of the layout's type.
    void ReadElement(const TypeLayout& layout, const engine::SequenceAccess& access, void* list);
    /// An empty list of the layout's type, kept for the rest of the read.
    void* GatheringList(const TypeLayout& layout);
    bool NextItem();

    JsonReader& reader_;
    JsonTreeReader trees_;
    TypeLayouts& layouts_;
    const MapperPolicy& policy_;
    std::vector<Value> gatheringLists_;
};

}  // namespace overture
