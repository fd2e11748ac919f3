/*
 * Reads bytes by web request on Android and directly elsewhere, and decodes them to text in a
 * second task that awaits the first.
 */
#include "core/FileUtil.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/net/WebRequest.h"
#include "engine/system/System.h"

namespace overture {
namespace {

Task<Bytes> RequestAsync(std::string location) {
    engine::WebResponse response = co_await engine::WebRequest::Get(location).Response();
    if (response.Succeeded()) co_return std::move(response.body);
    Log::Error("error in load file: {}", location);
    throw IoError(response.ErrorText());
}

}  // namespace

void FileUtil::WriteAllTextAutoCreateDir(const Path& path, std::string_view text) {
    engine::ReplaceFile(path, text);
}

Task<Bytes> FileUtil::ReadBytesAsync(const std::string& path) {
    if (engine::System::GetPlatform() == engine::Platform::Android) return RequestAsync(path);
    // Not a coroutine, so an exception from the read leaves through the call itself and no task is
    // made.
    return Task<Bytes>::Completed(engine::ReadFile(path));
}

Task<std::string> FileUtil::DecodeAsync(Task<Bytes> bytes) {
    // A failed read is rethrown by this await and so fails the text task too.
    co_return engine::DecodeText(co_await bytes);
}

}  // namespace overture
