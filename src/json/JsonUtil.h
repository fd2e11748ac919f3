#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/TypeBuilder.h"
#include "json/JsonData.h"

namespace overture {

/// JSON conveniences for the game's code. Any thread.
class JsonUtil {
public:
    /// Breaks the line after each comma and around what brackets enclose, and indents by four spaces.
    /// Throws `OutOfRangeError` when more is closed than was opened.
    static std::string Buitify(std::string_view text);

    /// The tree of what `JsonMapper` writes for a record, a sequence or a dictionary.
    static JsonRef ObjectToJsonData(const Value& value);
    template <class T>
    static JsonRef ObjectToJsonData(const T& value) {
        return ObjectToJsonData(Value::Borrow(value));
    }

    /// The items of a list, or of a dictionary with text keys, are wrapped one by one: they must be nodes or
    /// what a node can hold, else this throws `ArgumentError`. A list without items gives a `None` node.
    /// Anything else goes to `ObjectToJsonData`.
    template <class T>
    static JsonRef ToJsonData(const T& value) {
        return ToJsonData(Value::Borrow(value));
    }
    static JsonRef ToJsonData(const Value& value);

    /// Converts a tree by stricter rules than the mapper's, filling public fields only. A field that the
    /// tree lacks is emptied. A node of the wrong kind throws an `Error` that names the kind and the type.
    static Value JsonDataToObject(const Type& type, const JsonRef& node);
    template <class T>
    static T JsonDataToObject(const JsonRef& node) {
        return JsonDataToObject(TypeOf<T>(), node).template To<T>();
    }
};

}  // namespace overture
