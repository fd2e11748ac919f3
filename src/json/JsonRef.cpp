#include "json/JsonRef.h"

#include "engine/base/Error.h"
#include "engine/reflect/TypeBuilder.h"
#include "json/JsonData.h"

namespace overture {

JsonRef::JsonRef(double value) : node_(std::make_shared<JsonData>(value)) {}
JsonRef::JsonRef(std::int32_t value) : node_(std::make_shared<JsonData>(value)) {}
JsonRef::JsonRef(std::int64_t value) : node_(std::make_shared<JsonData>(value)) {}
JsonRef::JsonRef(std::string text) : node_(std::make_shared<JsonData>(std::move(text))) {}
JsonRef::JsonRef(const char* text) : node_(std::make_shared<JsonData>(text)) {}

JsonRef JsonRef::MakeFlag(bool value) {
    return std::make_shared<JsonData>(value);
}

JsonRef JsonRef::New() {
    return std::make_shared<JsonData>();
}

JsonRef JsonRef::Wrap(const Value& value) {
    if (value.IsNull()) return nullptr;
    if (const auto* node = value.TryAs<JsonRef>()) return *node;
    return std::make_shared<JsonData>(value);
}

JsonRef JsonRef::operator[](std::string_view key) const {
    return (**this)[key];
}

JsonRef JsonRef::operator[](int position) const {
    return (**this)[position];
}

void JsonRef::ThrowNull() {
    throw NullValueError("[JsonData] a JSON null has no node");
}

}  // namespace overture
