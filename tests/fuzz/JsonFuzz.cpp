// Any text gives a value or an `Error`, and what parses can be written and parsed again.

#include <cstdlib>
#include <optional>

#include "engine/base/Bytes.h"
#include "json/JsonMapper.h"
#include "json/JsonThreadMapper.h"
#include "json/JsonUtil.h"
#include "json/Records.h"

namespace overture {
namespace {

using test::Everything;

template <class Function>
auto Try(Function function) -> std::optional<decltype(function())> {
    try {
        return function();
    } catch (const Error&) {
        return std::nullopt;
    }
}

/// The first write may round doubles. After it, nothing changes any more.
template <class T>
void RequireStable(const std::string& written) {
    JsonMapper& mapper = JsonMapper::Instance();
    const std::string again = mapper.ToJson(mapper.ToObject<T>(written));
    if (mapper.ToJson(mapper.ToObject<T>(again)) != again) std::abort();
}

void Check(std::string_view text) {
    if (const auto tree = Try([&] { return JsonMapper::Instance().ToObject(text); })) {
        const std::string written = (*tree)->ToJson();
        RequireStable<JsonRef>(written);
        if (JsonMapper::Instance().ToObject(JsonUtil::Buitify(written))->GetJsonType() !=
            (*tree)->GetJsonType())
            std::abort();
        Try([&] { return JsonUtil::JsonDataToObject<Everything>(*tree); });
    }

    // A record may hold what cannot be written: a NaN read from a text, or more than 100 levels.
    const auto rewritten =
        Try([&] { return JsonMapper::Instance().ToJson(JsonMapper::Instance().ToObject<Everything>(text)); });
    if (rewritten) RequireStable<Everything>(*rewritten);
    Try([&] { return JsonThreadMapper::Instance().ToObject<Everything>(text); });
}

}  // namespace
}  // namespace overture

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    overture::Check(overture::engine::AsText({data, size}));
    return 0;
}
