/*
 * Chooses a mapper anew at each read, `JsonMapper` on the main thread and `JsonThreadMapper`
 * elsewhere, so that callers need not know where they run. The helper itself has no state.
 */
#pragma once

#include <string_view>

#include "engine/base/MainThread.h"
#include "json/JsonMapper.h"
#include "json/JsonThreadMapper.h"

namespace overture {

/// Reads with the mapper that belongs to the calling thread.
class JsonMapperHelper {
public:
    static JsonMapperHelper& Instance() {
        static JsonMapperHelper instance;
        return instance;
    }

    static bool IsMainThread() { return engine::IsMainThread(); }

    template <class T>
    T ToObject(std::string_view text) const {
        return IsMainThread() ? JsonMapper::Instance().ToObject<T>(text)
                              : JsonThreadMapper::Instance().ToObject<T>(text);
    }
};

}  // namespace overture
