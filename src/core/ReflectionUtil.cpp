/*
 * Looks up types and members by name or by a test, and reads, writes, calls or parses through what
 * it finds. Type searches run through `Select`, which applies one test to the types of the given
 * modules. Lookups of fields and properties share `FindPublic`, and the callers decide whether a
 * miss is null, false or an exception. Text becomes a value in `GetTypeValue`, which tries the
 * kinds of type in a fixed order. There is no state here beyond constant tables; the pointers
 * handed out refer to the descriptions of types and are not owned by the caller.
 */
#include "core/ReflectionUtil.h"

#include <algorithm>
#include <array>

#include "core/ArrayUtil.h"
#include "engine/base/Strings.h"
#include "json/JsonMapper.h"
#include "json/TypeLayout.h"

namespace overture {
namespace {

using engine::TypeKind;

// Both lists name the same six types, Int32 being "int" and Int64 "long". Each overload of
// `IsBasicType` searches one of them, so a type added here needs its name below as well.
constexpr std::array kBasicTypes{TypeKind::Float, TypeKind::Double, TypeKind::Int32,
                                 TypeKind::Int64, TypeKind::String, TypeKind::Bool};
constexpr std::array<std::string_view, 6> kBasicTypeStrs{"float", "double", "int", "long", "string", "bool"};

template <class Member>
const Member* FindPublic(std::span<const Member> members, std::string_view name) {
    // The first match wins. The result points into the span's own storage and not to a copy.
    const auto found = std::ranges::find_if(
        members, [&](const Member& member) { return member.IsPublic() && member.Name() == name; });
    return found == members.end() ? nullptr : &*found;
}

const engine::Method* FindPublicMethod(const Type& type, std::string_view name) {
    const engine::Method* method = type.FindMethod(name);
    // The lookup by name may hit a method that is not public although a public one shares the
    // name. Only then are all methods scanned; the answer is null if that finds none either.
    return method && !method->IsPublic() ? FindPublic(type.Methods(), name) : method;
}

auto MapPublicFields(const Type& type, auto function) {
    // `front()` only names the type of the result and is never run, so a type without fields is
    // fine and gives an empty list. The lists made here keep the order of the fields, so index i
    // means the same field in the lists of names and of types.
    std::vector<decltype(function(type.Fields().front()))> results;
    for (const engine::Field& field : type.Fields()) {
        if (field.IsPublic()) results.push_back(function(field));
    }
    return results;
}

}  // namespace

ReflectionUtil::Types ReflectionUtil::Select(const std::vector<const Module*>& modules,
                                             const TypeTest& test) {
    Types types;
    for (const Module* module : modules) {
        std::ranges::copy_if(module->Types(), std::back_inserter(types),
                             [&](const Type* type) { return test(*type); });
    }
    return types;
}

ReflectionUtil::TypeTest ReflectionUtil::DerivesFrom(const Type& base, bool containsGeneric) {
    // `base` is held by reference and must outlive the test. The base itself does not count as
    // derived.
    return [&base, containsGeneric](const Type& type) {
        return type != base && type.IsA(base) && (containsGeneric || !type.IsGeneric());
    };
}

const Type* ReflectionUtil::GetTypeByString(std::string_view typeName) {
    if (const Type* type = Modules::FindType(typeName)) return type;
    // Several namespaces may hold the same short name; the first in the order of the modules is
    // taken.
    return ArrayUtil::TryGet(
        Select(Modules::All(), [&](const Type& type) { return type.Name() == typeName; }), 0);
}

const engine::Field* ReflectionUtil::FindField(const Type& type, std::string_view name) {
    return FindPublic(type.Fields(), name);
}

const engine::Property* ReflectionUtil::FindProperty(const Type& type, std::string_view name) {
    return FindPublic(type.Properties(), name);
}

Value ReflectionUtil::FieldValue(const Value& obj, std::string_view name, bool allowNull,
                                 std::string_view complaint) {
    if (const engine::Field* field = FindField(obj.GetType(), name)) return field->Get(obj);
    if (allowNull) return {};
    // The pattern is only known at run time, so the compiler does not check it: {0} is the
    // member's name and {1} the type's full name. A pattern may leave out either.
    throw Error(fmt::format(fmt::runtime(complaint), name, obj.GetType().FullName()));
}

Value ReflectionUtil::SetFieldValue(const Value& obj, std::string_view fieldName, const Value& value) {
    const engine::Field* field = FindField(obj.GetType(), fieldName);
    if (!field)
        throw NullValueError("[ReflectionUtil] {} has no field {}", obj.GetType().FullName(), fieldName);
    return SetFieldValue(obj, *field, value);
}

Value ReflectionUtil::SetFieldValue(const Value& obj, const engine::Field& field, const Value& value) {
    field.Set(obj, value);
    return obj;
}

std::vector<std::string> ReflectionUtil::GetFieldNameList(const Type& paramType) {
    return MapPublicFields(paramType, [](const engine::Field& field) { return field.Name(); });
}

ReflectionUtil::Types ReflectionUtil::GetFieldTypeList(const Value& obj) {
    return MapPublicFields(obj.GetType(), [](const engine::Field& field) { return &field.ValueType(); });
}

std::vector<std::pair<std::string, const Type*>> ReflectionUtil::GetFieldTypeNameList(const Value& obj) {
    return MapPublicFields(obj.GetType(), [](const engine::Field& field) {
        return std::pair(field.Name(), &field.ValueType());
    });
}

const engine::Method& ReflectionUtil::RequireMethod(const Type& type, std::string_view name) {
    const engine::Method* method = FindPublicMethod(type, name);
    if (!method) throw NullValueError("[ReflectionUtil] {} has no method {}", type.FullName(), name);
    return *method;
}

bool ReflectionUtil::TryCallMethodArgumentFlexable(const Value& obj, std::string_view methodName,
                                                   Arguments paramList) {
    const engine::Method* method = FindPublicMethod(obj.GetType(), methodName);
    if (!method) return false;

    std::vector<Value> arguments(paramList.begin(), paramList.end());
    // Resizing cuts surplus arguments and appends nulls for missing ones. With one argument for
    // the parameters (int, int, string), the second becomes 0 and the third stays null.
    arguments.resize(method->ParameterCount());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A null that the caller passed on purpose is replaced too, if the parameter's type has a
        // zero.
        if (arguments[i].IsNull()) arguments[i] = GetDefault(method->ParameterType(i));
    }
    method->Invoke(obj, arguments);
    return true;
}

ReflectionUtil::ExecuteDelegate ReflectionUtil::GetExecuteDelegate(const engine::Method& methodInfo) {
    // The method is held by reference and must outlive the delegate. Three arguments for two
    // parameters are cut to the first two; missing ones are not filled in, unlike above.
    return [&methodInfo](const Value& instance, Arguments arguments) {
        return methodInfo.Invoke(instance,
                                 arguments.first(std::min(arguments.size(), methodInfo.ParameterCount())));
    };
}

Value ReflectionUtil::GetDefault(const Type& type) {
    return HasZero(type) ? type.Create() : Value();
}

bool ReflectionUtil::IsDictionary(const Value& obj) {
    return TypeIsDictionary(obj.GetType()) && obj.GetType().IsGeneric();
}

bool ReflectionUtil::IsBasicType(const Type& type) {
    return ArrayUtil::Contains(kBasicTypes, type.Kind());
}

bool ReflectionUtil::IsBasicType(std::string_view typeName) {
    return ArrayUtil::Contains(kBasicTypeStrs, typeName);
}

Value ReflectionUtil::ParseBasic(const Type& type, std::string_view text) {
    // A text that does not parse throws from here, whereas `GetTypeValue` falls back to a fresh
    // value.
    if (!IsBasicType(type)) throw Error("[ReflectionUtil] Type {} not supported", type.FullName());
    return type.Parse(text);
}

Value ReflectionUtil::GetTypeValue(const Type& type, std::string_view valStr) {
    // Basic types and enumerations are settled before the test for "null", so that word goes to
    // their own parsers. Only the basic types swallow a failure to parse.
    if (IsBasicType(type)) {
        try {
            return type.Parse(valStr);
        } catch (const Error&) {
            return type.Create();
        }
    }
    if (type.Kind() == TypeKind::Enum) return type.Parse(valStr, true);
    // The reader takes only an array or an object as a whole text.
    if (engine::Trim(valStr) == "null") return {};
    // Comes after the test for "null", so an optional int is null for "null", 5 for "5", and 0 for
    // "abc" through the fallback of the inner type.
    if (type.Kind() == TypeKind::Optional) return GetTypeValue(type.ElementType(), valStr);
    return JsonMapperExtend::ToObject(JsonMapper::Instance(), type, valStr);
}

}  // namespace overture
