/*
 * Converts the scalar token that a JsonReader stands on into a value of the target's type, without
 * moving the reader. ConvertScalar first tries StoreSameKind, which needs only the layout's scalar
 * tag, and then ConvertOtherKind, which picks a rule by shape. The outcome is one of three: true
 * with the target written, false with the target untouched, or an exception for a value that the
 * rule rejects outright, such as a number out of range.
 */
#include "json/ScalarConversion.h"

#include <cmath>
#include <optional>
#include <utility>

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/reflect/WithIntegerOf.h"
#include "json/DateTime.h"
#include "json/Decimal.h"
#include "json/JsonReader.h"
#include "json/TypeLayout.h"

namespace overture {
namespace {

using Shape = TypeLayout::Shape;

// Writes only if there is a value. ObjectReader::ReadInto promises an unchanged target when it
// returns false, and the conversions below keep that promise through this.
template <class T>
bool Assign(void* target, std::optional<T> value) {
    if (value) *static_cast<T*>(target) = std::move(*value);
    return value.has_value();
}

bool IsInteger(const JsonReader& reader) {
    return reader.Token() == JsonToken::Int || reader.Token() == JsonToken::Long;
}

/// Empty unless the token is a number spelled as an integer, and T holds it.
template <class T>
std::optional<T> ExactInteger(const JsonReader& reader) {
    // The comparison is by value and not by bits, so -1 does not fit an unsigned T instead of
    // wrapping round to a large number.
    if (IsInteger(reader) && std::in_range<T>(reader.Integer())) return static_cast<T>(reader.Integer());
    // The upper half of the unsigned 64-bit range arrives as a double, which has lost the last digits.
    if (std::same_as<T, std::uint64_t> && reader.Token() == JsonToken::Double) {
        return engine::TryParse<T>(reader.Text());
    }
    return std::nullopt;
}

// Goes from strict to lenient: an exact integer, then a text, where one that does not parse gives
// 0, then a flag as 0 or 1, and last a fraction or exponent, which is rounded. What is left
// throws, for instance 3000000000 for a 32-bit signed type.
template <class T>
T ToInteger(const JsonReader& reader, const Type& type) {
    if (const auto exact = ExactInteger<T>(reader)) return *exact;
    if (reader.Token() == JsonToken::String) return engine::TryParse<T>(reader.Text()).value_or(0);
    if (reader.Token() == JsonToken::Boolean) return reader.Boolean();

    // An integer that did not fit above must not get in by being rounded.
    if (reader.Text().find_first_of(".eE") != std::string_view::npos) {
        // In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5
        // becomes 4.
        const double rounded = std::nearbyint(reader.Double());
        // For a 32-bit signed type this is 2147483648, one above the maximum. The test uses it
        // with a strict less-than because the 64-bit maximum has no exact double, while the power
        // of two has. So 2147483647.6, which rounds up to the limit, is refused, but -2147483648
        // passes. The test must come before the cast, which is undefined for a value out of range.
        const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
        if (rounded < limit && rounded >= (std::is_signed_v<T> ? -limit : 0)) return static_cast<T>(rounded);
    }
    throw OverflowError("[JsonMapper] {} is out of range for {}", reader.Text(), type.FullName());
}

template <class T>
T ToReal(const JsonReader& reader) {
    if (reader.Token() == JsonToken::String) return engine::Parse<T>(reader.Text());
    if (reader.Token() == JsonToken::Boolean) return reader.Boolean();
    if (IsInteger(reader)) return static_cast<T>(reader.Integer());
    const auto number = static_cast<T>(reader.Double());
    // Narrowing can overflow though the double was finite: 1e39 is beyond the largest float.
    if (std::isinf(number)) throw OverflowError("[JsonMapper] {} is out of range for float", reader.Text());
    return number;
}

bool StoreInteger(const JsonReader& reader, const Type& type, void* target, const MapperPolicy& policy) {
    // Only unsigned types of four bytes or more depend on the policy; the one-byte and two-byte
    // ones are read under both.
    if (!policy.convertsFreely && IsUnsigned(type) && type.Size() >= sizeof(std::uint32_t)) return false;
    return engine::WithIntegerOf(type,
                                 [&]<class T>(T) { return Assign<T>(target, ToInteger<T>(reader, type)); });
}

// Stricter than the integers: a text, a flag or a fraction throws here and is neither parsed nor
// rounded.
bool StoreEnum(const JsonReader& reader, const Type& type, void* target) {
    return engine::WithIntegerOf(type, [&]<class T>(T) {
        const auto number = ExactInteger<T>(reader);
        if (!number) {
            throw ArgumentError("[JsonMapper] '{}' is no number of {}", reader.Value().ToText(),
                                type.FullName());
        }
        // An unsigned 64-bit number above the signed range goes through as a negative one with the
        // same bits; ObjectWriter::WriteInteger turns it back.
        type.StoreInteger(target, static_cast<std::int64_t>(*number));
        return true;
    });
}

// Takes exactly one UTF-16 unit, so an empty text is refused, and so is a character beyond U+FFFF,
// which needs two. A one-byte type holds units up to 0xFF.
bool StoreCharacter(std::string_view text, const Type& type, void* target) {
    const std::u16string units = engine::ToUtf16(text);
    if (units.size() != 1 || (type.Size() == 1 && units[0] > 0xFF)) return false;
    type.StoreInteger(target, units[0]);
    return true;
}

bool StoreText(const JsonReader& reader, std::string& target, const MapperPolicy& policy) {
    if (reader.Token() == JsonToken::String) {
        target = reader.Text();
    } else {
        // Doubles and flags, and integers without the policy, overwrite the target with an empty
        // text and still count as converted.
        target = IsInteger(reader) && policy.convertsFreely ? std::to_string(reader.Integer()) : "";
    }
    return true;
}

// A number gives false whatever its value, so even 1 does not set the flag.
bool ToFlag(const JsonReader& reader, const MapperPolicy& policy) {
    if (reader.Token() == JsonToken::Boolean) return reader.Boolean();
    return reader.Token() == JsonToken::String && policy.convertsFreely &&
           engine::TryParse<bool>(reader.Text()).value_or(false);
}

/// What the rules below come to for a value of the kind that the target holds, without a look at the type.
[[gnu::always_inline]] inline bool StoreSameKind(const JsonReader& reader, TypeLayout::Scalar scalar,
                                                 void* target) {
    using Scalar = TypeLayout::Scalar;
    // False here means only that this step did not settle the value, and nothing has been written
    // by then. A Long for an Int32 target is left to ToInteger, which checks the range; an Int
    // needs no check.
    switch (reader.Token()) {
        case JsonToken::Int:
            if (scalar == Scalar::Int32)
                return Assign(target, std::optional(static_cast<std::int32_t>(reader.Integer())));
            [[fallthrough]];
        case JsonToken::Long:
            if (scalar == Scalar::Int64) return Assign(target, std::optional(reader.Integer()));
            return scalar == Scalar::Double &&
                   Assign(target, std::optional(static_cast<double>(reader.Integer())));
        case JsonToken::Double:
            return scalar == Scalar::Double && Assign(target, std::optional(reader.Double()));
        case JsonToken::String:
            if (scalar != Scalar::String) return false;
            static_cast<std::string*>(target)->assign(reader.Text());
            return true;
        case JsonToken::Boolean:
            return scalar == Scalar::Bool && Assign(target, std::optional(reader.Boolean()));
        default: return false;
    }
}

/// The rules for a value of another kind than the target's.
bool ConvertOtherKind(const JsonReader& reader, const TypeLayout& layout, void* target,
                      const MapperPolicy& policy) {
    const bool isText = reader.Token() == JsonToken::String;
    switch (layout.shape) {
        case Shape::Integer: return StoreInteger(reader, layout.type, target, policy);
        case Shape::String: return StoreText(reader, *static_cast<std::string*>(target), policy);
        case Shape::Bool: return Assign<bool>(target, ToFlag(reader, policy));
        case Shape::Float: return Assign<float>(target, ToReal<float>(reader));
        case Shape::Double: return Assign<double>(target, ToReal<double>(reader));
        case Shape::Enum: return policy.convertsFreely && StoreEnum(reader, layout.type, target);
        case Shape::Char: return isText && StoreCharacter(reader.Text(), layout.type, target);
        case Shape::DateTime: return isText && Assign(target, DateTime::TryParse(reader.Text()));
        case Shape::Decimal:
            // Parsed from the token's own text, so no digits are lost on the way through a double.
            // A quoted number is taken too.
            return reader.Token() != JsonToken::Boolean && Assign(target, Decimal::TryParse(reader.Text()));
        case Shape::Boxed: return Assign<Value>(target, reader.Value());
        default: return false;
    }
}

}  // namespace

// The common case is decided where the mappers ask, without a call.
[[gnu::always_inline]] bool ConvertScalar(const JsonReader& reader, const TypeLayout& layout, void* target,
                                          const MapperPolicy& policy) {
    // The tag must be tested first, since a layout without one has nothing for StoreSameKind to
    // compare with.
    if (layout.scalar != TypeLayout::Scalar::None && StoreSameKind(reader, layout.scalar, target))
        return true;
    return ConvertOtherKind(reader, layout, target, policy);
}

}  // namespace overture
