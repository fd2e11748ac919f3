#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/reflect/Module.h"

namespace overture {

/// Finds and drives code that is not known at build time. An assembly is a loaded `Module`, and an object is
/// passed as `Value::Borrow(object)`. Members are looked up among the public ones unless it says otherwise.
///
/// A null result asked for as a T is a T made without arguments; one of another type throws
/// `InvalidCastError`.
class ReflectionUtil {
public:
    using Types = std::vector<const Type*>;
    using Arguments = std::span<const Value>;
    using ExecuteDelegate = std::function<Value(const Value& instance, Arguments arguments)>;

    // Discovery, in the order of the modules and of their types.

    /// The types that derive from T, abstract ones included.
    template <class T>
    static Types GetSubClasses(const Module& assembly, bool containsGeneric) {
        return Select({&assembly}, DerivesFrom(TypeOf<T>(), containsGeneric));
    }
    /// Without instances of templates.
    template <class T>
    static Types GetSubClassesInAllAssemblies(std::optional<std::string_view> excludeAssembleName = {}) {
        std::vector<const Module*> modules = Modules::All();
        std::erase_if(modules, [&](const Module* module) { return module->Name() == excludeAssembleName; });
        return Select(modules, DerivesFrom(TypeOf<T>(), false));
    }

    /// For these three a base's attribute counts.
    template <class Attribute>
    static bool HasCustomAttribute(const Type& type) {
        return type.FindAttribute<Attribute>() != nullptr;
    }
    template <class Attribute>
    static Types GetAttributedClasses(const Module& assembly) {
        return Select({&assembly}, &HasCustomAttribute<Attribute>);
    }
    template <class Attribute>
    static Types GetAttributedClassesInAllAssemblies() {
        return Select(Modules::All(), &HasCustomAttribute<Attribute>);
    }

    /// For these two it does not.
    template <class Attribute>
    static Types GetClassesWithAttribute(const Module& assembly) {
        return Select({&assembly}, &Type::FindOwnAttribute<Attribute>);
    }
    template <class Attribute>
    static Types GetClassesWithAttribute() {
        return Select(Modules::All(), &Type::FindOwnAttribute<Attribute>);
    }

    /// Null unless it is loaded.
    static const Module* GetAssembly(std::string_view name) { return Modules::Find(name); }
    /// By its full name; failing that by its name without a namespace; failing that null.
    static const Type* GetTypeByString(std::string_view typeName);

    // Fields. A missing one is null where the flag allows it, else an `Error` in each function's own words.

    template <class T>
    static T GetField(const Value& obj, std::string_view fieldName, bool allowNull = false) {
        return FieldValue(obj, fieldName, allowNull, "field {0} not found in type {1}").To<T>();
    }
    static Value TryGetFieldValue(const Value& obj, std::string_view fieldName, bool returnDefault = false) {
        return FieldValue(obj, fieldName, returnDefault, "[ReflectionUtil] Field name {0} do not exist");
    }
    template <class T>
    static T TryGetFieldObjValue(const Value& obj, std::string_view fieldName, bool returnDefault = false) {
        constexpr auto kComplaint = "[ReflectionUtil] Field name [{0}] do not exist in type [{1}]";
        return FieldValue(obj, fieldName, returnDefault, kComplaint).To<T>();
    }

    /// Both answer `obj`. A missing field throws `NullValueError`.
    static Value SetFieldValue(const Value& obj, std::string_view fieldName, const Value& value);
    static Value SetFieldValue(const Value& obj, const engine::Field& field, const Value& value);

    static std::vector<std::string> GetFieldNameList(const Type& paramType);
    static std::vector<std::string> GetFieldNameList(const Value& obj) {
        return GetFieldNameList(obj.GetType());
    }
    static Types GetFieldTypeList(const Value& obj);
    static std::vector<std::pair<std::string, const Type*>> GetFieldTypeNameList(const Value& obj);

    // Properties.

    /// The value, and whether there is such a property.
    template <class T>
    static std::pair<T, bool> TryGetPropertyValue(const Value& obj, std::string_view propertyName) {
        const engine::Property* property = FindProperty(obj.GetType(), propertyName);
        return {(property ? property->Get(obj) : Value()).To<T>(), property != nullptr};
    }
    template <class T>
    static T TryGetPropertyObjValue(const Value& obj, std::string_view propertyName) {
        return TryGetPropertyValue<T>(obj, propertyName).first;
    }
    /// Whether there is one whose declared type is exactly T.
    template <class T>
    static bool HasProperty(const Value& obj, std::string_view propertyName) {
        const engine::Property* property = FindProperty(obj.GetType(), propertyName);
        return property && property->ValueType() == TypeOf<T>();
    }

    // Methods. Their own failures pass through.

    /// A missing method throws `NullValueError`.
    template <class T = Value>
    static T CallMethod(const Value& obj, std::string_view methodName, Arguments paramList = {}) {
        return RequireMethod(obj.GetType(), methodName).Invoke(obj, paramList).To<T>();
    }
    /// Drops surplus arguments and fills in missing ones with defaults. False if there is no such method.
    static bool TryCallMethodArgumentFlexable(const Value& obj, std::string_view methodName,
                                              Arguments paramList = {});
    /// Calls the method without looking anything up. Surplus arguments are dropped.
    static ExecuteDelegate GetExecuteDelegate(const engine::Method& methodInfo);

    // Types and values.

    /// The zero of a number, a flag, a character or an enumeration. Null for any other type.
    static Value GetDefault(const Type& type);
    static Value DefaultForType(const Type& targetType) { return targetType.Create(); }

    /// Whether it is a dictionary template itself. `TypeIsDictionary` also takes a class derived from one.
    static bool IsDictionary(const Value& obj);
    static bool TypeIsDictionary(const Type& t) { return t.Kind() == engine::TypeKind::Dictionary; }
    /// The basic types are "float", "double", "int", "long", "string" and "bool".
    static bool IsBasicType(const Type& type);
    static bool IsBasicType(std::string_view typeName);

    /// A value of a basic type. Fails as `engine::Parse` does, and with an `Error` for any other T.
    template <class T>
    static T ReflectionStr(std::string_view valStr) {
        return ParseBasic(TypeOf<T>(), valStr).template To<T>();
    }
    /// A basic type is zero where the text does not parse. An enumeration goes by its names in any letter
    /// case. Any other type is read from JSON, and is null for "null".
    static Value GetTypeValue(const Type& type, std::string_view valStr);

    // Setting by a path such as "prices[gold][small]". All answer the object that they were given.

    static Value ReflectionSet(const Value& obj, std::string_view fieldName, std::string_view valStr);
    static std::vector<std::string> GetSubNameList(std::string_view str);
    static std::pair<std::string, std::optional<std::string>> GetSubName(std::string_view str);
    /// Walks fields, private ones too, and entries, and ends at a public field or an entry. It makes the
    /// dictionaries and entries that are missing, and ends quietly at any other null.
    static Value SetTargetFiled(const Value& obj, std::span<const std::string> nameList,
                                std::string_view valStr);
    static Value SetDictionary(const Value& dict, std::string_view key, std::string_view valStr);
    static Value SetObject(const Value& obj, std::string_view fieldName, std::string_view valStr);

private:
    using TypeTest = std::function<bool(const Type&)>;

    static Types Select(const std::vector<const Module*>& modules, const TypeTest& test);
    static TypeTest DerivesFrom(const Type& base, bool containsGeneric);
    static const engine::Field* FindField(const Type& type, std::string_view name);
    static const engine::Property* FindProperty(const Type& type, std::string_view name);
    static const engine::Method& RequireMethod(const Type& type, std::string_view name);
    static Value FieldValue(const Value& obj, std::string_view name, bool allowNull,
                            std::string_view complaint);
    static Value ParseBasic(const Type& type, std::string_view text);
};

}  // namespace overture
