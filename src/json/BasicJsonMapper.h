#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/reflect/TypeBuilder.h"
#include "json/JsonData.h"
#include "json/JsonReader.h"
#include "json/JsonTreeReader.h"
#include "json/JsonWriter.h"
#include "json/ObjectWriter.h"

namespace overture {

/// Maps between JSON text and trees or described types; what `JsonMapper` and `JsonThreadMapper` share.
///
/// Any number of threads may read and write at once, but exporters are registered before that begins.
/// Reading is lenient; docs/json.md has the rules. Faults in the text throw `JsonException`.
class BasicJsonMapper {
public:
    /// The input's first value, as a tree or as a T. An empty input gives a `None` node, and a T as it is
    /// made without arguments: ask for a `std::shared_ptr` or a `std::optional` to tell that apart.
    template <class T = JsonRef>
    T ToObject(JsonReader& reader) {
        T result{};
        ReadInto(TypeOf<T>(), &result, reader);
        return result;
    }
    template <class T = JsonRef>
    T ToObject(std::string_view text) {
        JsonReader reader(text);
        return ToObject<T>(reader);
    }
    template <class T = JsonRef>
    T ToObject(std::istream& stream) {
        JsonReader reader(stream);
        return ToObject<T>(reader);
    }

    /// The reader's next value as an object of the type; null if it does not lead to one.
    Value ReadValue(const Type& type, JsonReader& reader);

    /// The next value as a tree of the factory's nodes.
    static JsonRef ToWrapper(WrapperFactory factory, JsonReader& reader);
    static JsonRef ToWrapper(WrapperFactory factory, std::string_view text);

    /// Compact text of a record, a sequence, a dictionary or a tree. A bare scalar throws `JsonException`,
    /// as does a value more than 100 levels deep.
    std::string ToJson(const Value& value);
    std::string ToJson(std::nullptr_t) { return ToJson(Value()); }
    void ToJson(const Value& value, JsonWriter& writer);
    template <class T>
    std::string ToJson(const T& value) {
        return ToJson(Value::Borrow(value));
    }
    template <class T>
    void ToJson(const T& value, JsonWriter& writer) {
        ToJson(Value::Borrow(value), writer);
    }

    /// From now on the exporter writes the values of exactly type T. It is not asked about flags, texts,
    /// floats, doubles, signed 32-bit and 64-bit integers, sequences, dictionaries or trees.
    template <class T>
    void RegisterExporter(std::function<void(const T&, JsonWriter&)> exporter) {
        exporters_[&TypeOf<T>()] = [exporter = std::move(exporter)](const Value& value, JsonWriter& writer) {
            exporter(value.As<T>(), writer);
        };
    }
    void UnregisterExporters() { exporters_.clear(); }

protected:
    explicit BasicJsonMapper(MapperPolicy policy) : policy_(policy) {}
    ~BasicJsonMapper() = default;

private:
    void ReadInto(const Type& type, void* target, JsonReader& reader);

    const MapperPolicy policy_;
    TypeLayouts layouts_;
    Exporters exporters_;
};

}  // namespace overture
