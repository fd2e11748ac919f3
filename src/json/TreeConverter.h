#pragma once

#include "engine/reflect/Type.h"
#include "json/JsonRef.h"

namespace overture {

/// One run of `JsonUtil::JsonDataToObject`. The misspellings in its messages are what callers know.
class TreeConverter {
public:
    /// For a null node a number or a flag is zero, and anything else null.
    Value Convert(const Type& type, const JsonRef& node);

private:
    /// The target is newly made, and stays so for a null node.
    void Fill(const Type& type, void* target, const JsonRef& node);
    void FillDictionary(const Type& type, void* dictionary, JsonData& node);
    void FillSequence(const Type& type, void* sequence, JsonData& node);
    void FillRecord(const Type& type, void* record, JsonData& node);

    /// The field being converted, for a message.
    const engine::Field* lastFieldInfo_ = nullptr;
    int depth_ = 0;
};

}  // namespace overture
