/*
 * Makes the one shared mapper on first use, and sends reads into run-time types through it.
 */
#include "json/JsonMapper.h"

namespace overture {

JsonMapper& JsonMapper::Instance() {
    static JsonMapper instance;
    return instance;
}

Value JsonMapperExtend::ToObject(const JsonMapper&, const Type& type, std::string_view text) {
    JsonReader reader(text);
    return JsonMapper::Instance().ReadValue(type, reader);
}

}  // namespace overture
