#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/TypeBuilder.h"

namespace overture::engine {

/// JSON for plain records: their described fields by name and in order, holding flags, numbers, texts,
/// enumerations, sequences and other such records. Any thread.
class RecordJson {
public:
    /// Always valid JSON: what is not UTF-8 becomes U+FFFD. An enumeration is its number.
    /// Throws `InvalidCastError` for a field of another kind.
    template <class Record>
    static std::string Write(const Record& record) {
        return WriteValue(Value::Borrow(record));
    }

    /// A field whose member is absent or null keeps its default, and unknown members are passed over.
    /// Throws a `FormatError` that names the place.
    template <class Record>
    static Record Read(std::string_view json) {
        Record record{};
        ReadInto(json, Value::Borrow(record));
        return record;
    }

private:
    static std::string WriteValue(const Value& record);
    static void ReadInto(std::string_view json, const Value& record);
};

}  // namespace overture::engine
