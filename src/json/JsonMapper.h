#pragma once

#include "json/BasicJsonMapper.h"

namespace overture {

/// The main thread's mapper.
///
///     auto conf = JsonMapper::Instance().ToObject<RemoteConf>(text);
///     JsonRef tree = JsonMapper::Instance().ToObject(text);
class JsonMapper : public BasicJsonMapper {
public:
    JsonMapper()
        : BasicJsonMapper({.convertsFreely = true, .takesIntegerKeys = true, .writesBareNull = true}) {}

    static JsonMapper& Instance();
};

class JsonMapperExtend {
public:
    /// Reads into a type known only at run time: always through `JsonMapper::Instance`, whichever is passed.
    static Value ToObject(const JsonMapper& mapper, const Type& type, std::string_view text);
};

}  // namespace overture
