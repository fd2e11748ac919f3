#pragma once

#include "json/BasicJsonMapper.h"

namespace overture {

/// The mapper of all other threads, which so never wait for the main thread's. It converts less.
class JsonThreadMapper : public BasicJsonMapper {
public:
    JsonThreadMapper()
        : BasicJsonMapper({.convertsFreely = false, .takesIntegerKeys = false, .writesBareNull = false}) {}

    static JsonThreadMapper& Instance();
};

class JsonThreadMapperExtend {
public:
    /// As `JsonMapperExtend::ToObject`, through `JsonThreadMapper::Instance`.
    static Value ToObject(const JsonThreadMapper& mapper, const Type& type, std::string_view text);
};

}  // namespace overture
