#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/task/Task.h"

namespace overture {

/// Files by their full paths.
class FileUtil {
public:
    /// The file as `Bytes` or as a `std::string`; the task fails for any other T. Main thread only.
    ///
    /// On Android, where streaming assets are no plain files, it is read by a web request, whose failure is
    /// logged and fails the task. Elsewhere it is read before this returns, and the `IoError` is thrown.
    template <class T>
    static Task<T> ReadAsync(const std::string& path) {
        if constexpr (std::same_as<T, Bytes>) {
            return ReadBytesAsync(path);
        } else if constexpr (std::same_as<T, std::string>) {
            return DecodeAsync(ReadBytesAsync(path));
        } else {
            return Task<T>::Failed(
                std::make_exception_ptr(ArgumentError("unsupport T : {}", TypeOf<T>().FullName())));
        }
    }

    /// Replaces the file whole or not at all, making its folder if need be. Throws `IoError`.
    static void WriteAllTextAutoCreateDir(const Path& path, std::string_view text);

private:
    static Task<Bytes> ReadBytesAsync(const std::string& path);
    static Task<std::string> DecodeAsync(Task<Bytes> bytes);
};

}  // namespace overture
