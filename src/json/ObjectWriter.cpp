/*
 * Walks a typed value in storage and sends it to a JsonWriter, choosing the form by the shape in
 * the value's TypeLayout. WriteBoxed takes values whose type is known only at run time and settles
 * null, then WriteStored does the rest, and the sequence, dictionary and record writers call back
 * into these two for what they hold. Each such step down adds one to the depth, while unwrapping a
 * nullable or a box adds none. Exporters get their turn inside WriteStored, before the shape is
 * looked at. An exception leaves the writer with the arrays and objects opened so far still open.
 */
#include "json/ObjectWriter.h"

#include "json/DateTime.h"
#include "json/Decimal.h"
#include "json/JsonData.h"
#include "json/JsonException.h"
#include "json/JsonWriter.h"

namespace overture {
namespace {

using engine::TypeKind;
using Shape = TypeLayout::Shape;

// The limit itself is still allowed: the root has depth 0, so a list at depth 100 is written if it
// is empty, but an element in it has depth 101 and throws.
constexpr int kMaxNestingDepth = 100;

// An unchecked cast: the caller must have matched the layout's shape or scalar to T first.
template <class T>
const T& As(const void* storage) {
    return *static_cast<const T*>(storage);
}

[[noreturn]] void ThrowTooDeep(const Type& type) {
    throw JsonException("Max allowed object depth reached while trying to export from type {}",
                        type.FullName());
}

/// What JSON has a form of its own for is never handed to an exporter.
bool IsExportable(const TypeLayout& layout) {
    // Of the integers, only the Int32 and Int64 kinds are held back; the other widths may have
    // exporters. Nullable and Boxed are not listed because WriteStored unwraps them and comes back
    // here with the type inside.
    switch (layout.shape) {
        case Shape::Integer:
            return layout.type.Kind() != TypeKind::Int32 && layout.type.Kind() != TypeKind::Int64;
        case Shape::Char:
        case Shape::Enum:
        case Shape::Decimal:
        case Shape::DateTime:
        case Shape::Record: return true;
        default: return false;
    }
}

}  // namespace

void ObjectWriter::WriteBoxed(const Value& value, const TypeLayout* likely, int depth) {
    if (value.IsNull()) {
        // Nothing takes a level too, as it does where a field holds it.
        if (depth > kMaxNestingDepth) ThrowTooDeep(likely ? likely->type : TypeOf<Value>());
        return writer_.WriteNull();
    }
    const Type& type = value.GetType();
    // The declared layout counts only if the types are equal. Otherwise the layout of the value's
    // own type is looked up, so the value is written as what it is and not as what it was declared
    // to be.
    WriteStored(likely && likely->type == type ? *likely : layouts_.Of(type), value.Address(), depth);
}

void ObjectWriter::WriteStored(const TypeLayout& layout, void* storage, int depth) {
    const Type& type = layout.type;
    if (depth > kMaxNestingDepth) ThrowTooDeep(type);
    // The depth check stands before this, so an exporter is not called beyond the limit either. If
    // no exporter is registered for the type, Export returns false and the switch writes the
    // value.
    if (!exporters_.empty() && IsExportable(layout) && Export(type, storage)) return;

    switch (layout.shape) {
        case Shape::Bool: return writer_.Write(As<bool>(storage));
        case Shape::Char: return writer_.Write(Value(type, storage).ToText());
        case Shape::Integer:
            if (layout.scalar == TypeLayout::Scalar::Int32) return writer_.Write(As<std::int32_t>(storage));
            if (layout.scalar == TypeLayout::Scalar::Int64) return writer_.Write(As<std::int64_t>(storage));
            return WriteInteger(type, storage);
        case Shape::Enum: return WriteInteger(type, storage);
        case Shape::Float: return writer_.Write(double{As<float>(storage)});
        case Shape::Double: return writer_.Write(As<double>(storage));
        case Shape::String: return writer_.Write(As<std::string>(storage));
        case Shape::Decimal: return writer_.Write(As<Decimal>(storage));
        case Shape::DateTime: return writer_.Write(As<DateTime>(storage).ToString());
        case Shape::Sequence: return WriteSequence(layout, storage, depth);
        case Shape::Dictionary: return WriteDictionary(layout, storage, depth);
        case Shape::Record: return WriteRecord(layout, storage, depth);
        case Shape::Nullable:
            return WriteBoxed(type.Nullable().target(storage), &layout.element.In(layouts_), depth);
        // The declared type says nothing about the content here, so there is no likely layout to
        // pass.
        case Shape::Boxed: return WriteBoxed(As<Value>(storage), nullptr, depth);
        case Shape::Node: return As<JsonData>(storage).ToJson(writer_);
        case Shape::NodeRef:
            return As<JsonRef>(storage) ? As<JsonRef>(storage)->ToJson(writer_) : writer_.WriteNull();
    }
}

bool ObjectWriter::Export(const Type& type, void* storage) {
    // Exporters are keyed by the address of the Type, not by its name.
    const auto found = exporters_.find(&type);
    if (found == exporters_.end()) return false;
    // A copy, since the exporter may replace itself.
    ExporterFunc(found->second)(Value(type, storage), writer_);
    return true;
}

// LoadInteger returns a signed 64-bit value, so the upper half of the unsigned range comes out
// negative. For an unsigned type, 18446744073709551615 arrives as -1 and is cast back before it is
// written.
void ObjectWriter::WriteInteger(const Type& type, const void* storage) {
    const std::int64_t bits = type.LoadInteger(storage);
    bits < 0 && IsUnsigned(type) ? writer_.Write(static_cast<std::uint64_t>(bits)) : writer_.Write(bits);
}

void ObjectWriter::WriteSequence(const TypeLayout& layout, const void* sequence, int depth) {
    const TypeLayout& element = layout.element.In(layouts_);
    const engine::SequenceAccess& access = layout.type.Sequence();
    writer_.WriteArrayStart();
    // The size is read once, before the first element, so an exporter that runs in this loop must
    // not shrink the sequence.
    for (std::size_t index = 0, size = access.size(sequence); index < size; ++index) {
        WriteStored(element, access.at(sequence, index), depth + 1);
    }
    writer_.WriteArrayEnd();
}

void ObjectWriter::WriteDictionary(const TypeLayout& layout, const void* dictionary, int depth) {
    writer_.WriteObjectStart();
    layout.type.Dictionary().forEach(dictionary, [&](const void* key, void* value) {
        WriteKey(layout.type.KeyType(), key);
        WriteStored(layout.element.In(layouts_), value, depth + 1);
    });
    writer_.WriteObjectEnd();
}

void ObjectWriter::WriteKey(const Type& type, const void* key) {
    if (type.Kind() == TypeKind::String) return writer_.WritePropertyName(As<std::string>(key));
    if (!policy_.takesIntegerKeys)
        throw InvalidCastError("[JsonMapper] a key of {} is no text", type.FullName());
    // Wider than ObjectReader::AddEntry, which reads integer keys of the Int32 kind alone.
    if (!type.IsInteger()) ThrowUnsupportedKey(type);
    writer_.WritePropertyName(type.Load(key).ToText());
}

void ObjectWriter::WriteRecord(const TypeLayout& layout, void* record, int depth) {
    writer_.WriteObjectStart();
    for (const MemberLayout& member : layout.members) {
        // Skipped before its name is written, since a name must be followed by a value.
        if (member.property && !member.property->CanRead()) continue;
        writer_.WritePropertyName(member.name);
        const TypeLayout& declared = member.value.In(layouts_);
        if (member.field) {
            // A field is written from where it lies in the record, whereas a property's getter
            // returns a Value that has to go through WriteBoxed.
            WriteStored(declared, member.FieldIn(record, layout.type), depth + 1);
        } else {
            WriteBoxed(member.property->Get(Value(layout.type, record)), &declared, depth + 1);
        }
    }
    writer_.WriteObjectEnd();
}

}  // namespace overture
