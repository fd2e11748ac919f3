#pragma once

#include <jni.h>

#include "engine/host/Host.h"

namespace overture::engine {

/// One visit to the Java machine, on the stack of any thread. The local references made during it go with it.
/// Private to this folder.
class JavaScope {
public:
    /// Attaches the thread if need be, until it ends.
    explicit JavaScope(JavaVM& machine);
    JavaScope(const JavaScope&) = delete;
    JavaScope& operator=(const JavaScope&) = delete;
    ~JavaScope();

    JNIEnv* operator->() const { return env_; }

    /// Takes a pending Java exception, and throws it as a `HostError`.
    void Check() const;
    template <class Result>
    Result Checked(Result result) const {
        Check();
        return result;
    }

    // Texts cross as 16-bit units, because the machine's own UTF-8 garbles emoji and the zero character.
    jstring ToJava(std::optional<std::string_view> text) const;
    HostText FromJava(jobject text) const;

private:
    JNIEnv* env_;
};

}  // namespace overture::engine
