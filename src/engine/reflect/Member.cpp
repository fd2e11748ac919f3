#include "engine/reflect/Member.h"

#include "engine/base/Error.h"
#include "engine/reflect/Type.h"

namespace overture::engine {

void* Member::OwnerIn(const Value& instance) const {
    if (isStatic_) return nullptr;
    if (instance.IsNull()) throw NullValueError("{}.{} needs an object", declaringType_->FullName(), name_);
    void* owner = instance.GetType().Upcast(instance.Address(), *declaringType_);
    if (!owner) {
        throw InvalidCastError("a {} has no {}.{}", instance.GetType().FullName(), declaringType_->FullName(),
                               name_);
    }
    return owner;
}

Value Field::Get(const Value& instance) const {
    return ValueType().Load(AddressIn(instance));
}

void Field::Set(const Value& instance, const Value& value) const {
    ValueType().Store(AddressIn(instance), value);
}

Value Property::Get(const Value& instance) const {
    if (!get_) throw InvalidOperationError("{}.{} cannot be read", DeclaringType().FullName(), Name());
    return get_(OwnerIn(instance), {});
}

void Property::Set(const Value& instance, const Value& value) const {
    if (!set_) throw InvalidOperationError("{}.{} cannot be written", DeclaringType().FullName(), Name());
    set_(OwnerIn(instance), {&value, 1});
}

const Type& Method::ParameterType(std::size_t index) const {
    if (index >= parameters_.size()) throw OutOfRangeError("{} has no parameter {}", Name(), index);
    return parameters_[index]();
}

Value Method::Invoke(const Value& instance, std::span<const Value> arguments) const {
    if (arguments.size() != parameters_.size()) {
        throw ArgumentError("{}.{} takes {} arguments, not {}", DeclaringType().FullName(), Name(),
                            parameters_.size(), arguments.size());
    }
    return invoke_(OwnerIn(instance), arguments);
}

}  // namespace overture::engine
