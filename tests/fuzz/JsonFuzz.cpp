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

/// What is kept of a tree outlives it, and may change: its last value, and a copy of its last member.
void KeepPartOf(JsonRef tree) {
    if (!tree || (!tree->IsArray() && !tree->IsObject()) || tree->Count() == 0) return;
    const JsonRef last = (*tree)[tree->Count() - 1];
    const std::optional<JsonMember> copied =
        tree->IsObject() ? std::optional(tree->Members().back()) : std::nullopt;
    const std::string key = copied ? std::string(copied->key.View()) : "";
    const std::string written = last ? std::string(last->ToJson()) : "";
    tree = nullptr;
    if (copied && (copied->key.View() != key || copied->value != last)) std::abort();
    if (!last) return;
    if (last->ToJson() != written) std::abort();
    if (last->IsObject()) last->Set("", 0);
    if (last->IsArray()) last->Add(0);
}

void Check(std::string_view text) {
    if (const auto tree = Try([&] { return JsonMapper::Instance().ToObject(text); })) {
        KeepPartOf(*Try([&] { return JsonMapper::Instance().ToObject(text); }));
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
    // Scalars are gathered before they are moved into their list; other elements are read where they stay.
    Try([&] { return JsonMapper::Instance().ToObject<std::vector<std::vector<int>>>(text); });
    Try([&] {
        return JsonMapper::Instance().ToObject<std::map<std::string, std::vector<std::string>>>(text);
    });
}

}  // namespace
}  // namespace overture

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    overture::Check(overture::engine::AsText({data, size}));
    return 0;
}
