#include "engine/reflect/Type.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Error.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/WithIntegerOf.h"

namespace overture::engine {
namespace {

template <class M>
const M* FindByName(const std::vector<M>& members, std::string_view name) {
    const auto found = std::ranges::find(members, name, &M::Name);
    return found == members.end() ? nullptr : &*found;
}

template <class T>
T Require(T present, const Type& type, std::string_view what) {
    if (!present) throw InvalidOperationError("{} has no {}", type.FullName(), what);
    return present;
}

std::int64_t ParseInteger(const Type& type, std::string_view text) {
    return WithIntegerOf(type, [&]<class T>(T) { return static_cast<std::int64_t>(Parse<T>(text)); });
}

std::int64_t ParseCharacter(const Type& type, std::string_view text) {
    const std::u16string units = ToUtf16(text);
    if (units.size() != 1 || (type.Size() == 1 && text.size() != 1)) {
        throw FormatError("\"{}\" is not one character", text);
    }
    return units[0];
}

std::int64_t ParseEnumeration(const Type& type, std::string_view text, bool ignoreCase) {
    std::int64_t number = 0;
    for (const std::string& piece : Split(text, ",")) {
        const std::string_view name = Trim(piece);
        const auto named = std::ranges::find_if(type.Enumerators(), [&](const Enumerator& enumerator) {
            return ignoreCase ? EqualsIgnoreCase(enumerator.Name(), name) : enumerator.Name() == name;
        });
        if (named != type.Enumerators().end()) {
            number |= named->Number();
        } else if (name.find_first_of("+-0123456789") == 0) {
            number |= ParseInteger(type, name);
        } else {
            throw ArgumentError("{} has no value named \"{}\"", type.FullName(), name);
        }
    }
    return number;
}

}  // namespace

void detail::ThrowCannotCreate(const Type& type) {
    throw InvalidOperationError("a {} cannot be made without arguments", type.FullName());
}

std::string_view Type::Name() const {
    const std::string_view name = fullName_;
    return name.substr(name.substr(0, name.find('<')).rfind('.') + 1);
}

bool Type::IsA(const Type& other) const {
    return this == &other ||
           std::ranges::any_of(bases_, [&](const Base& base) { return base.type->IsA(other); });
}

void* Type::FindBase(void* object, const Type& wanted) const {
    for (const Base& base : bases_) {
        if (void* found = base.type->Upcast(base.upcast(object), wanted)) return found;
    }
    return nullptr;
}

const Field* Type::FindField(std::string_view name) const {
    return FindByName(fields_, name);
}

const Property* Type::FindProperty(std::string_view name) const {
    return FindByName(properties_, name);
}

const Method* Type::FindMethod(std::string_view name) const {
    const Method* first = FindByName(methods_, name);
    const auto isRival = [&](const Method& method) {
        return &method != first && method.Name() == name && method.DeclaringType() == first->DeclaringType();
    };
    if (first && std::ranges::any_of(methods_, isRival)) {
        throw InvalidOperationError("{} has several methods named {}", fullName_, name);
    }
    return first;
}

Value Type::Create() const {
    if (!create_) detail::ThrowCannotCreate(*this);
    return create_();
}

std::unique_ptr<Object> Type::CreateObject() const {
    return createObject_ ? createObject_() : nullptr;
}

void Type::Store(void* storage, const Value& value) const {
    Require(store_, *this, "assignment")(storage, value);
}

const Type& Type::ElementType() const {
    return Require(elementType_, *this, "elements")();
}

const Type& Type::KeyType() const {
    return Require(keyType_, *this, "keys")();
}

const SequenceAccess& Type::Sequence() const {
    return *Require(sequence_, *this, "positions");
}

const DictionaryAccess& Type::Dictionary() const {
    return *Require(dictionary_, *this, "keys");
}

const NullableAccess& Type::Nullable() const {
    return *Require(nullable_, *this, "target");
}

// Both copy bytes, since the storage may be of another type with the same bits.
std::int64_t Type::LoadInteger(const void* storage) const {
    return WithIntegerOf(*this, [&](auto integer) {
        std::memcpy(&integer, storage, sizeof integer);
        return static_cast<std::int64_t>(integer);
    });
}

void Type::StoreInteger(void* storage, std::int64_t number) const {
    WithIntegerOf(*this, [&]<class T>(T) {
        const auto integer = static_cast<T>(number);
        std::memcpy(storage, &integer, sizeof integer);
    });
}

Value Type::Parse(std::string_view text, bool ignoreCase) const {
    const auto holding = [this](std::int64_t number) {
        Value value = Create();
        StoreInteger(value.Address(), number);
        return value;
    };
    switch (kind_) {
        case TypeKind::Bool: return Value::Of(engine::Parse<bool>(text));
        case TypeKind::Float: return Value::Of(engine::Parse<float>(text));
        case TypeKind::Double: return Value::Of(engine::Parse<double>(text));
        case TypeKind::String: return Value::Of(text);
        case TypeKind::Char: return holding(ParseCharacter(*this, text));
        case TypeKind::Enum: return holding(ParseEnumeration(*this, text, ignoreCase));
        default:
            if (!IsInteger()) throw InvalidCastError("a {} cannot be made from a text", fullName_);
            return holding(ParseInteger(*this, text));
    }
}

}  // namespace overture::engine
