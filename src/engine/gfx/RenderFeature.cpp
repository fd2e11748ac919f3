/*
 * Describes a feature's stored fields, and supplies its name and the error for a pass that is used
 * too early.
 */
#include "engine/gfx/RenderFeature.h"

#include "engine/base/Error.h"
#include "engine/reflect/TypeBuilder.h"

namespace overture::engine {

void RenderFeature::Describe(TypeBuilder<RenderFeature>& type) {
    type.Field("name", &RenderFeature::name_).Private();
    type.Field("active", &RenderFeature::active_).Private();
}

std::string RenderFeature::Name() const {
    return name_.empty() ? std::string(Value::Borrow(*this).GetType().Name()) : name_;
}

// Kept out of the Created template, so that the header needs no error type.
void RenderFeature::ThrowNotCreated() const {
    throw InvalidOperationError("feature \"{}\" has not been created", Name());
}

}  // namespace overture::engine
