/*
 * Gives the current thread an environment and a frame for its local references, and carries texts
 * and exceptions between Java and C++. The destructor pops the frame, so an object obtained in a
 * scope must not be used after it unless a global reference was made.
 */
#include "engine/host/JavaScope.h"

#include "engine/base/ScopeExit.h"
#include "engine/base/Strings.h"

namespace overture::engine {
namespace {

constexpr jint kLocalReferences = 16;

JNIEnv* AttachedEnvironment(JavaVM& machine) {
    void* env = nullptr;
    // Threads that Java itself started return here, so this code never detaches them.
    if (machine.GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) return static_cast<JNIEnv*>(env);

    if (machine.AttachCurrentThreadAsDaemon(&env, nullptr) != JNI_OK) {
        throw HostError("cannot attach this thread to the Java machine");
    }
    // Bound to the end of the thread, not of the scope, so later scopes on it need not attach
    // again.
    thread_local const ScopeExit detach([&machine] { machine.DetachCurrentThread(); });
    return static_cast<JNIEnv*>(env);
}

}  // namespace

JavaScope::JavaScope(JavaVM& machine) : env_(AttachedEnvironment(machine)) {
    // A failed push leaves an exception pending. Throwing from the constructor skips the
    // destructor, so no frame is popped that was not pushed.
    if (env_->PushLocalFrame(kLocalReferences) != JNI_OK) Check();
}

JavaScope::~JavaScope() {
    env_->PopLocalFrame(nullptr);
}

void JavaScope::Check() const {
    if (!env_->ExceptionCheck()) return;
    jthrowable exception = env_->ExceptionOccurred();
    // JNI forbids calls such as `GetMethodID` while an exception is pending, so it is cleared
    // before its text is fetched.
    env_->ExceptionClear();

    jmethodID toString =
        env_->GetMethodID(env_->GetObjectClass(exception), "toString", "()Ljava/lang/String;");
    jobject text = env_->CallObjectMethod(exception, toString);
    // `toString` may throw as well; dropping that keeps the report about the first exception.
    env_->ExceptionClear();
    throw HostError(FromJava(text).value_or("a Java exception that has no text"));
}

jstring JavaScope::ToJava(std::optional<std::string_view> text) const {
    if (!text) return nullptr;
    const std::u16string units = ToUtf16(*text);
    return Checked(
        env_->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size())));
}

HostText JavaScope::FromJava(jobject text) const {
    if (!text) return std::nullopt;
    auto* string = static_cast<jstring>(text);
    // The length counts 16-bit units, not characters: one emoji outside the basic plane takes two.
    std::u16string units(env_->GetStringLength(string), u'\0');
    env_->GetStringRegion(string, 0, static_cast<jsize>(units.size()),
                          reinterpret_cast<jchar*>(units.data()));
    return FromUtf16(units);
}

}  // namespace overture::engine
