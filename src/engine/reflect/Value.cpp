/*
 * Turns values of run-time type into text, compares them and views them as other types, through
 * the function pointers in their `Type`. A null value is one without a type, so `type_` is tested
 * before use: text and comparison accept null, while `GetType` throws.
 */
#include "engine/reflect/Value.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Strings.h"
#include "engine/reflect/TypeBuilder.h"

namespace overture::engine {
namespace {

// If several enumerators share a number, the first described is used. A number without a name is
// printed as the underlying integer: with only 1 and 2 named, 3 gives "3".
std::string EnumerationText(const Type& type, void* address) {
    const auto named = std::ranges::find(type.Enumerators(), type.LoadInteger(address), &Enumerator::Number);
    return named != type.Enumerators().end() ? named->Name() : Value(type.ElementType(), address).ToText();
}

}  // namespace

const Type& Value::GetType() const {
    if (!type_) throw NullValueError("the value is null");
    return *type_;
}

std::string Value::ToText() const {
    if (!type_) return {};
    switch (type_->Kind()) {
        case TypeKind::Bool: return As<bool>() ? "True" : "False";
        case TypeKind::Char:
            return FromUtf16(std::u16string(1, static_cast<char16_t>(type_->LoadInteger(address_))));
        // `LoadInteger` answers signed, so without the cast the largest value would print as "-1".
        case TypeKind::UInt64:
            return std::to_string(static_cast<std::uint64_t>(type_->LoadInteger(address_)));
        case TypeKind::Float: return fmt::format("{}", As<float>());
        case TypeKind::Double: return fmt::format("{}", As<double>());
        case TypeKind::String: return As<std::string>();
        case TypeKind::Enum: return EnumerationText(*type_, address_);
        default:
            if (type_->IsInteger()) return std::to_string(type_->LoadInteger(address_));
            return type_->toText_ ? type_->toText_(address_) : type_->FullName();
    }
}

bool Value::operator==(const Value& other) const {
    // Nothing is converted, so an int32 of 1 differs from an int64 of 1. Two nulls pass this test
    // and are equal, since both addresses are null.
    if (type_ != other.type_) return false;
    return type_ && type_->equal_ ? type_->equal_(address_, other.address_) : address_ == other.address_;
}

Object* Value::AsObject() const {
    return type_ && type_->asObject_ ? type_->asObject_(address_) : nullptr;
}

void* Value::AddressAs(const Type& type) const {
    return type_ ? type_->Upcast(address_, type) : nullptr;
}

void Value::ThrowNotA(const Type& type) const {
    if (!type_) throw NullValueError("a {} is needed, but the value is null", type.FullName());
    throw InvalidCastError("a {} is not a {}", type_->FullName(), type.FullName());
}

}  // namespace overture::engine
