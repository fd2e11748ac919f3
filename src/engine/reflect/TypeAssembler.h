/*
 * Works out at compile time what can be known of a C++ type and stores it as function pointers in
 * a `Type`. The constructor template sets kind, size, contents, creation and value operations; the
 * other public calls then add the name, bases and members, and a single call of `Finish` ends the
 * work. An operation that T does not support leaves its pointer null, which `Value` tests before
 * it compares or prints.
 */
#pragma once

#include <any>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/reflect/Signature.h"
#include "engine/reflect/StandardTypes.h"
#include "engine/reflect/Type.h"

namespace overture::engine {

/// Puts one `Type` together: first what the compiler can tell, then what a `TypeBuilder` passes on.
class TypeAssembler {
public:
    // The tag lets T be deduced, as a constructor cannot be given template arguments outright.
    // Delegation runs first, so `type_` exists when the three steps fill it.
    template <class T>
    explicit TypeAssembler(std::type_identity<T>) : TypeAssembler(typeid(T), detail::KindOf<T>(), sizeof(T)) {
        DeduceContents<T>();
        DeduceCreation<T>();
        DeduceValueOperations<T>();
    }

    void SetName(std::string fullName);
    void AddBase(const Type& base, void* (*upcast)(void*));
    void AddTypeAttribute(std::any attribute);
    // `valueType` is kept as a getter and not called, so that a class may have a field that is a
    // list of itself. Calling it here would lead, by way of the list's name, back into `TypeOf`
    // for the class while its static is still being made.
    void AddField(std::string name, bool isStatic, TypeGetter valueType, std::function<void*(void*)> locate);
    void AddProperty(std::string name, bool isStatic, TypeGetter valueType, Invoker get, Invoker set);
    void AddMethod(std::string name, bool isStatic, std::vector<TypeGetter> parameters, Invoker invoke);
    void AddEnumerator(std::string name, std::int64_t number);
    void MakeLastPrivate();
    void AddAttributeToLast(std::any attribute);

    /// Hands the type to the registry, which keeps it for good.
    const Type& Finish();

private:
    TypeAssembler(const std::type_info& native, TypeKind kind, std::size_t size);

    // What fits no branch keeps null pointers. A `std::vector<float>` gets the getter for float
    // and a sequence table, but no key type.
    template <class T>
    void DeduceContents() {
        if constexpr (std::is_enum_v<T>) {
            type_->elementType_ = &TypeOf<std::underlying_type_t<T>>;
        } else if constexpr (detail::Sequence<T>) {
            type_->elementType_ = &TypeOf<typename T::value_type>;
            type_->sequence_ = &detail::kSequenceAccess<T>;
        } else if constexpr (detail::Dictionary<T>) {
            type_->keyType_ = &TypeOf<typename T::key_type>;
            type_->elementType_ = &TypeOf<typename T::mapped_type>;
            type_->dictionary_ = &detail::kDictionaryAccess<T>;
        } else if constexpr (detail::Nullable<T>) {
            type_->elementType_ = &TypeOf<detail::TargetOf<T>>;
            type_->nullable_ = &detail::kNullableAccess<T>;
        }
    }

    template <class T>
    void DeduceCreation() {
        if constexpr (detail::Creatable<T>) {
            type_->create_ = [] {
                // The box serves as both address and owner, so the value keeps its object alive.
                auto box = std::make_shared<T>();
                return Value(TypeOf<T>(), box.get(), box);
            };
        }
        if constexpr (std::derived_from<T, Object>) {
            // The `void*` came from a T, so it must go back to T first. The step to `Object` then
            // adjusts the address if that base does not lie at the start.
            type_->asObject_ = [](void* object) -> Object* { return static_cast<T*>(object); };
            type_->isInstance_ = [](const Object& object) {
                return dynamic_cast<const T*>(&object) != nullptr;
            };
            if constexpr (detail::Creatable<T>) {
                type_->createObject_ = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
            }
        }
    }

    template <class T>
    void DeduceValueOperations() {
        using detail::Stored;
        type_->load_ = [](const void* storage) { return detail::Box(Stored<const T>(storage)); };
        // `To` returns a T by value, which is then moved in, hence both requirements. A conversion
        // that throws leaves the storage as it was.
        if constexpr (std::is_copy_constructible_v<T> && std::is_move_assignable_v<T>) {
            type_->store_ = [](void* storage, const Value& value) { Stored<T>(storage) = value.To<T>(); };
        }
        // A container claims to be comparable even when its elements are not.
        if constexpr (!detail::Sequence<T> && !detail::Dictionary<T> && !detail::Nullable<T> &&
                      std::equality_comparable<T>) {
            // Where this stays null, `Value::operator==` compares addresses, so two separate lists
            // with equal elements differ.
            type_->equal_ = [](const void* a, const void* b) -> bool { return Stored<T>(a) == Stored<T>(b); };
        }
        // Needs a `ToString` callable on a const object, with any result that a `std::string` can
        // be built from, such as a `std::string_view`.
        if constexpr (requires(const T& object) { std::string(object.ToString()); }) {
            type_->toText_ = [](const void* object) {
                return std::string(Stored<const T>(object).ToString());
            };
        }
    }

    template <class M>
    M& AddMember(std::vector<M>& members, std::string name, bool isStatic);
    Member& Last();

    const std::type_info& native_;
    std::unique_ptr<Type> type_;
    // Borrowed from one of the member vectors in `type_`; null until the first member is added.
    Member* last_ = nullptr;
};

}  // namespace overture::engine
