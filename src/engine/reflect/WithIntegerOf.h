#pragma once

#include <cstdint>

#include "engine/base/Error.h"
#include "engine/reflect/Type.h"

namespace overture::engine {

/// Calls the function with a zero of the integer type that has the same bits as `type`, and passes on its
/// answer. Throws `InvalidCastError` unless that is an integer, a flag, a character or an enumeration.
auto WithIntegerOf(const Type& type, const auto& function) {
    const Type& integer = type.Kind() == TypeKind::Enum ? type.ElementType() : type;
    switch (integer.Kind()) {
        case TypeKind::Bool:
        case TypeKind::Char:
            return integer.Size() == 1 ? function(std::uint8_t{}) : function(std::uint16_t{});
        case TypeKind::Int8: return function(std::int8_t{});
        case TypeKind::UInt8: return function(std::uint8_t{});
        case TypeKind::Int16: return function(std::int16_t{});
        case TypeKind::UInt16: return function(std::uint16_t{});
        case TypeKind::Int32: return function(std::int32_t{});
        case TypeKind::UInt32: return function(std::uint32_t{});
        case TypeKind::Int64: return function(std::int64_t{});
        case TypeKind::UInt64: return function(std::uint64_t{});
        default: throw InvalidCastError("{} is not an integer type", type.FullName());
    }
}

}  // namespace overture::engine
