/*
 * Builds a `Type` piece by piece and files it in a registry shared by the whole process. The Add
 * methods fill the unfinished type, and the calls that change the latest member work through
 * `last_`, so they must follow the member they concern. `Finish` supplies a missing name, copies
 * in what the bases have and hands the type over, after which the assembler is spent.
 * `Value::Borrow` looks up a polymorphic object's real class in the same registry.
 */
#include "engine/reflect/TypeAssembler.h"

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "engine/base/Error.h"
#include "engine/base/TypeName.h"

namespace overture::engine {
namespace {

// Look-ups share the lock, insertion takes it alone. A `Type` has an allocation of its own and no
// entry is erased, so references to it outlast a rehash.
struct Registry {
    std::shared_mutex mutex;
    // By address: the dynamic linker has made each unique, while names in unnamed namespaces may repeat.
    std::unordered_multimap<const std::type_info*, std::unique_ptr<Type>> types;

    static Registry& Instance() {
        // Never destroyed, since descriptions are in use until the last static is gone.
        static auto& registry = *new Registry;
        return registry;
    }
};

std::string DefaultName(const Type& type, const std::type_info& native) {
    constexpr const char* kScalars[] = {"bool",   "char",  "int8",   "uint8", "int16",  "uint16", "int32",
                                        "uint32", "int64", "uint64", "float", "double", "string"};
    // The enum value is the index, so the table must keep the order of `TypeKind`: `Int32` is 6
    // and gives "int32".
    if (type.Kind() <= TypeKind::String) return kScalars[static_cast<int>(type.Kind())];

    const auto of = [&](const char* shape) {
        return fmt::format("{}<{}>", shape, type.ElementType().FullName());
    };
    std::string name = ReadableTypeName(native);
    switch (type.Kind()) {
        case TypeKind::List: return of("list");
        case TypeKind::Array: return of("array");
        case TypeKind::Optional: return of("optional");
        case TypeKind::Shared: return of("shared");
        case TypeKind::Reference: return of("ref");
        case TypeKind::Dictionary:
            // A map-like class that is no template instance keeps its own name, while a `std::map`
            // from strings to 32-bit integers becomes "map<string,int32>".
            if (!name.ends_with('>')) return name;
            return fmt::format("map<{},{}>", type.KeyType().FullName(), type.ElementType().FullName());
        default: return name;
    }
}

template <class M>
void Inherit(std::vector<M>& members, std::span<const M> inherited) {
    members.insert(members.end(), inherited.begin(), inherited.end());
}

}  // namespace

// Only looks, and so does not describe a class that has not been asked for yet. The pointer stays
// good after the lock is released.
const Type* detail::FindDescribedType(const std::type_info& type) {
    Registry& registry = Registry::Instance();
    const std::shared_lock lock(registry.mutex);
    const auto found = registry.types.find(&type);
    return found == registry.types.end() ? nullptr : found->second.get();
}

// Uses `new` because `std::make_unique` cannot reach the private constructor.
TypeAssembler::TypeAssembler(const std::type_info& native, TypeKind kind, std::size_t size)
    : native_(native), type_(new Type) {
    type_->kind_ = kind;
    type_->size_ = size;
}

void TypeAssembler::SetName(std::string fullName) {
    type_->fullName_ = std::move(fullName);
}

void TypeAssembler::AddBase(const Type& base, void* (*upcast)(void*)) {
    type_->bases_.push_back({&base, upcast});
}

void TypeAssembler::AddTypeAttribute(std::any attribute) {
    type_->attributes_.Add(std::move(attribute));
}

template <class M>
M& TypeAssembler::AddMember(std::vector<M>& members, std::string name, bool isStatic) {
    // Points into the vector, whose growth may move its members. It is set anew at each growth, so
    // it stays valid while the type is being described.
    last_ = &members.emplace_back();
    last_->name_ = std::move(name);
    last_->declaringType_ = type_.get();
    last_->isStatic_ = isStatic;
    return members.back();
}

void TypeAssembler::AddField(std::string name, bool isStatic, TypeGetter valueType,
                             std::function<void*(void*)> locate) {
    Field& field = AddMember(type_->fields_, std::move(name), isStatic);
    field.valueType_ = valueType;
    field.locate_ = std::move(locate);
}

void TypeAssembler::AddProperty(std::string name, bool isStatic, TypeGetter valueType, Invoker get,
                                Invoker set) {
    Property& property = AddMember(type_->properties_, std::move(name), isStatic);
    property.valueType_ = valueType;
    property.get_ = std::move(get);
    property.set_ = std::move(set);
}

void TypeAssembler::AddMethod(std::string name, bool isStatic, std::vector<TypeGetter> parameters,
                              Invoker invoke) {
    Method& method = AddMember(type_->methods_, std::move(name), isStatic);
    method.parameters_ = std::move(parameters);
    method.invoke_ = std::move(invoke);
}

void TypeAssembler::AddEnumerator(std::string name, std::int64_t number) {
    AddMember(type_->enumerators_, std::move(name), true).number_ = number;
}

Member& TypeAssembler::Last() {
    if (!last_) throw InvalidOperationError("{} has not described a member yet", ReadableTypeName(native_));
    return *last_;
}

void TypeAssembler::MakeLastPrivate() {
    Last().isPublic_ = false;
}

void TypeAssembler::AddAttributeToLast(std::any attribute) {
    Last().attributes_.Add(std::move(attribute));
}

const Type& TypeAssembler::Finish() {
    // Must come before the lock: naming a list can describe its element type, whose own `Finish`
    // takes the same non-recursive mutex.
    if (type_->fullName_.empty()) type_->fullName_ = DefaultName(*type_, native_);
    for (const Type::Base& base : type_->bases_) {
        // A base is already finished, so its lists hold its own bases' members too and one level
        // of copying is enough. Appending keeps the type's own members ahead of inherited ones of
        // the same name.
        Inherit(type_->fields_, base.type->Fields());
        Inherit(type_->properties_, base.type->Properties());
        Inherit(type_->methods_, base.type->Methods());
    }

    Registry& registry = Registry::Instance();
    const std::unique_lock lock(registry.mutex);
    return *registry.types.emplace(&native_, std::move(type_))->second;
}

}  // namespace overture::engine
