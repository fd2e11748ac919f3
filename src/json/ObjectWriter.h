#pragma once

#include <functional>
#include <unordered_map>

#include "json/MapperPolicy.h"
#include "json/TypeLayout.h"

namespace overture {

class JsonWriter;

/// Writes one value in place of the mapper.
using ExporterFunc = std::function<void(const Value&, JsonWriter&)>;
using Exporters = std::unordered_map<const Type*, ExporterFunc>;

/// One typed write: walks an object's storage into a writer.
class ObjectWriter {
public:
    ObjectWriter(JsonWriter& writer, TypeLayouts& layouts, const Exporters& exporters,
                 const MapperPolicy& policy)
        : writer_(writer), layouts_(layouts), exporters_(exporters), policy_(policy) {}

    /// `layout`, if given, is that of the value's type.
    void Write(const Value& value, const TypeLayout* layout = nullptr) { WriteBoxed(value, layout, 0); }

private:
    /// `likely` spares a look-up when the value is of the type that was declared for it.
    void WriteBoxed(const Value& value, const TypeLayout* likely, int depth);
    void WriteStored(const TypeLayout& layout, void* storage, int depth);
    bool Export(const Type& type, void* storage);
    void WriteInteger(const Type& type, const void* storage);
    void WriteSequence(const TypeLayout& layout, const void* sequence, int depth);
    void WriteDictionary(const TypeLayout& layout, const void* dictionary, int depth);
    void WriteKey(const Type& type, const void* key);
    void WriteRecord(const TypeLayout& layout, void* record, int depth);

    JsonWriter& writer_;
    TypeLayouts& layouts_;
    const Exporters& exporters_;
    const MapperPolicy& policy_;
};

}  // namespace overture
