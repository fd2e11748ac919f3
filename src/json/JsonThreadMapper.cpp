/*
 * Parses text into a value of a given type through one shared mapper, made on first use.
 */
#include "json/JsonThreadMapper.h"

namespace overture {

JsonThreadMapper& JsonThreadMapper::Instance() {
    static JsonThreadMapper instance;
    return instance;
}

Value JsonThreadMapperExtend::ToObject(const JsonThreadMapper&, const Type& type, std::string_view text) {
    JsonReader reader(text);
    return JsonThreadMapper::Instance().ReadValue(type, reader);
}

}  // namespace overture
