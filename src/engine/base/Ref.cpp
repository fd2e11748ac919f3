/*
 * Throws the error for dereferencing an absent reference; the type comes in as a pointer type, so
 * asterisks are removed from its name.
 */
#include "engine/base/Ref.h"

#include "engine/base/Error.h"
#include "engine/base/Strings.h"
#include "engine/base/TypeName.h"

namespace overture::engine {

void ThrowAbsentObject(const std::type_info& pointerType) {
    throw NullValueError("the {} is missing or has been destroyed",
                         ReplaceAll(ReadableTypeName(pointerType), "*", ""));
}

}  // namespace overture::engine
