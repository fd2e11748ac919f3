#pragma once

#include "json/MapperPolicy.h"

namespace overture {

class JsonReader;
struct TypeLayout;

/// Stores the number, text or flag that the reader stands on in a target of any type, by the mappers'
/// lenient rules. False, with the target untouched, where no rule leads from the one to the other.
bool ConvertScalar(const JsonReader& reader, const TypeLayout& layout, void* target,
                   const MapperPolicy& policy);

}  // namespace overture
