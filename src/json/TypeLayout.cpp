/*
 * Condenses a reflected type into a TypeLayout, so that the mappers can switch on a shape instead
 * of questioning the type each time. TypeLayouts::Of builds a layout on the first request and
 * returns the same one afterwards. The constructor derives the shape first, then the scalar and
 * the element type from it, and finally lists the public members and indexes them by name. Layouts
 * of members and elements are not built along with it but through their LayoutLink, which is why a
 * type that contains itself does not recurse here.
 */
#include "json/TypeLayout.h"

#include <cstring>

#include "engine/base/Error.h"
#include "engine/reflect/TypeBuilder.h"
#include "json/DateTime.h"
#include "json/Decimal.h"
#include "json/JsonData.h"

namespace overture {
namespace {

using engine::TypeKind;
using Shape = TypeLayout::Shape;

// The particular types are recognised by identity before the switch, which sees only kinds and
// makes a Record of whatever it does not name.
Shape ShapeOf(const Type& type) {
    if (type.IsInteger()) return Shape::Integer;
    if (type.IsSequence()) return Shape::Sequence;
    if (type.IsNullable()) return Shape::Nullable;
    if (type == TypeOf<JsonRef>()) return Shape::NodeRef;
    if (type == TypeOf<JsonData>()) return Shape::Node;
    if (type == TypeOf<Decimal>()) return Shape::Decimal;
    if (type == TypeOf<DateTime>()) return Shape::DateTime;
    if (type == TypeOf<Value>()) return Shape::Boxed;
    switch (type.Kind()) {
        case TypeKind::Bool: return Shape::Bool;
        case TypeKind::Char: return Shape::Char;
        case TypeKind::Float: return Shape::Float;
        case TypeKind::Double: return Shape::Double;
        case TypeKind::String: return Shape::String;
        case TypeKind::Enum: return Shape::Enum;
        case TypeKind::Dictionary: return Shape::Dictionary;
        default: return Shape::Record;
    }
}

template <class Word>
Word WordAt(const char* at) {
    Word word;
    // Copying allows a read from any address, whereas a cast pointer would need an aligned one.
    std::memcpy(&word, at, sizeof word);
    return word;
}

/// The same as `==`, without a call for a text as short as a member's name mostly is: two words that may
/// overlap cover it.
bool IsSameText(std::string_view a, std::string_view b) {
    const std::size_t size = a.size();
    if (size != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    // For 11 characters the words cover 0 to 7 and 3 to 10. Under 8 the second word would begin
    // before the text, and over 16 a gap would remain between the two.
    if (size >= 8 && size <= 16) {
        return WordAt<std::uint64_t>(x) == WordAt<std::uint64_t>(y) &&
               WordAt<std::uint64_t>(x + size - 8) == WordAt<std::uint64_t>(y + size - 8);
    }
    // The same with half the width: 5 characters are covered by 0 to 3 and 1 to 4. Texts under 4
    // or over 16 characters are left to the ordinary comparison.
    if (size >= 4 && size < 8) {
        return WordAt<std::uint32_t>(x) == WordAt<std::uint32_t>(y) &&
               WordAt<std::uint32_t>(x + size - 4) == WordAt<std::uint32_t>(y + size - 4);
    }
    return a == b;
}

// Integers of other widths, and Float, yield None, so the mappers have to go through the type for
// them.
TypeLayout::Scalar ScalarOf(const Type& type, Shape shape) {
    using Scalar = TypeLayout::Scalar;
    switch (shape) {
        case Shape::Integer:
            return type.Kind() == TypeKind::Int32   ? Scalar::Int32
                   : type.Kind() == TypeKind::Int64 ? Scalar::Int64
                                                    : Scalar::None;
        case Shape::Double: return Scalar::Double;
        case Shape::String: return Scalar::String;
        case Shape::Bool: return Scalar::Bool;
        default: return Scalar::None;
    }
}

// Null for every other shape, and then the layout's element link must not be followed, since
// LayoutLink::In dereferences the type.
const Type* ElementOf(const Type& type, Shape shape) {
    const bool holdsElements =
        shape == Shape::Sequence || shape == Shape::Dictionary || shape == Shape::Nullable;
    return holdsElements ? &type.ElementType() : nullptr;
}

}  // namespace

const TypeLayout& TypeLayouts::Of(const Type& type) {
    {
        const std::scoped_lock lock(mutex_);
        if (const auto found = layouts_.find(&type); found != layouts_.end()) return *found->second;
    }
    // Outside the lock, because this may run a game's descriptions. If another thread was quicker, its stays.
    auto layout = std::make_unique<const TypeLayout>(type);
    const std::scoped_lock lock(mutex_);
    // If the key is already there, try_emplace changes nothing and the spare layout is destroyed
    // after the lock is released, being declared before it. Layouts are held by pointer, so
    // references handed out earlier survive a rehash.
    return *layouts_.try_emplace(&type, std::move(layout)).first->second;
}

// Members are initialised in the order of their declaration, so shape has to stay declared ahead
// of scalar and element, which read it.
TypeLayout::TypeLayout(const Type& type)
    : type(type), shape(ShapeOf(type)), scalar(ScalarOf(type, shape)), element(ElementOf(type, shape)) {
    for (const engine::Property& property : type.Properties()) {
        // "Item" is the name of an indexer, which is no data.
        if (!property.IsPublic() || property.Name() == "Item") continue;
        members.emplace_back(property.Name(), nullptr, &property, property.ValueType());
    }
    for (const engine::Field& field : type.Fields()) {
        // Static fields are listed too; MemberLayout::FieldIn allows for them by not remembering
        // an offset.
        if (field.IsPublic()) members.emplace_back(field.Name(), &field, nullptr, field.ValueType());
    }
    // Has to wait until the list is complete, because a growing vector moves its elements and the
    // index points at them. The first entry of a name stays, so a property wins over a field of
    // the same name.
    for (const MemberLayout& member : members) membersByName.emplace(member.name, &member);
}

const MemberLayout* TypeLayout::FindMember(std::string_view name, const MemberLayout* guess) const {
    // The guess must point at one of the members or just past the last, which is the one position
    // that may not be read. A wrong guess costs a comparison and falls back to the index.
    if (guess != std::to_address(members.end()) && IsSameText(guess->name, name)) return guess;
    const auto found = membersByName.find(name);
    return found == membersByName.end() ? nullptr : found->second;
}

// Depends on the order of TypeKind: a kind inserted before String would count as having a zero.
bool HasZero(const Type& type) {
    return type.Kind() < TypeKind::String || type.Kind() == TypeKind::Enum;
}

bool IsUnsigned(const Type& type) {
    // An enumeration is judged by the integer type beneath it, which it gives as its element type.
    const TypeKind kind = type.Kind() == TypeKind::Enum ? type.ElementType().Kind() : type.Kind();
    return kind == TypeKind::UInt8 || kind == TypeKind::UInt16 || kind == TypeKind::UInt32 ||
           kind == TypeKind::UInt64;
}

void ThrowUnsupportedKey(const Type& keyType) {
    throw Error("[JsonMapper] unsupported dictioanry key type: {}", keyType.FullName());
}

}  // namespace overture
