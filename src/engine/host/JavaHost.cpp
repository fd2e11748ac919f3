/*
 * Connects the engine with a Java machine through JNI. Loading the library runs `JNI_OnLoad`,
 * where `Meet` stores the machine and the application's class loader and registers the native
 * method by which Java sends messages. A host opened later uses both to find the gate's class and
 * its two static methods, and calls them by their stored ids. Each visit to Java is made within a
 * `JavaScope`, which frees local references and turns Java exceptions into `HostError`.
 */
#include "engine/host/JavaHost.h"

#include <atomic>

#include "engine/base/Log.h"
#include "engine/host/HostMessage.h"
#include "engine/host/JavaScope.h"

namespace overture::engine {
namespace {

// The machine introduces itself when it loads the library, so the library is not linked against one.
std::atomic<JavaVM*> machine = nullptr;
// A thread that we attach sees only the system's classes; the application's come through this loader.
jobject applicationLoader = nullptr;

/// The signature of a method whose parameters are all strings.
std::string Signature(int parameterCount, std::string_view result) {
    // Two parameters and the result "V" give "(Ljava/lang/String;Ljava/lang/String;)V".
    std::string parameters;
    while (parameterCount-- > 0) parameters += "Ljava/lang/String;";
    return fmt::format("({}){}", parameters, result);
}

/// Calls a method that returns an object.
jobject CallMethod(const JavaScope& java, jobject object, const char* name, const std::string& signature,
                   auto... arguments) {
    // `Checked` throws when the method is missing, so the null id never reaches the call below.
    jmethodID method = java.Checked(java->GetMethodID(java->GetObjectClass(object), name, signature.c_str()));
    return java.Checked(java->CallObjectMethod(object, method, arguments...));
}

void JNICALL SendMessage(JNIEnv*, jclass, jstring node, jstring method, jstring text) {
    // A C++ exception must not unwind through Java's frames, so the whole body runs inside the
    // guard.
    Log::Guard([&] {
        const JavaScope java(*machine);
        SendHostMessage(java.FromJava(node).value_or(""), java.FromJava(method).value_or(""),
                        java.FromJava(text));
    });
}

void Meet(JavaVM& loadingMachine) {
    const JavaScope java(loadingMachine);
    jclass engine = java.Checked(java->FindClass("overture/Engine"));
    // A local reference would end with this scope, and could not be used from another thread; the
    // global one can.
    applicationLoader = java->NewGlobalRef(
        CallMethod(java, engine, "getClassLoader", Signature(0, "Ljava/lang/ClassLoader;")));
    // Stored after the loader, because `OpenJavaHost` takes a machine to mean that the loader is
    // there too, and before the registration, because `SendMessage` dereferences it.
    machine = &loadingMachine;

    // These are strings of our own because some JNI headers declare the fields as plain `char*`,
    // which a literal does not convert to.
    std::string name = "sendMessage", signature = Signature(3, "V");
    const JNINativeMethod native{name.data(), signature.data(), reinterpret_cast<void*>(&SendMessage)};
    java.Checked(java->RegisterNatives(engine, &native, 1));
}

class JavaHost final : public Host {
public:
    explicit JavaHost(const JavaGate& gate) {
        const JavaScope java(*machine);
        // `loadClass` takes a name with dots, where `FindClass` would want slashes.
        auto* found =
            static_cast<jclass>(CallMethod(java, applicationLoader, "loadClass",
                                           Signature(1, "Ljava/lang/Class;"), java.ToJava(gate.className)));
        const auto findMethod = [&](std::string_view name, const std::string& signature) {
            return java.Checked(java->GetStaticMethodID(found, std::string(name).c_str(), signature.c_str()));
        };
        asyncMethod_ = findMethod(gate.asyncMethod, Signature(4, "V"));
        syncMethod_ = findMethod(gate.syncMethod, Signature(3, "Ljava/lang/String;"));
        // Never released: a host lasts until the process ends, and the machine must not be called then.
        class_ = static_cast<jclass>(java->NewGlobalRef(found));
    }

    HostText Call(std::string_view proxy, std::string_view method, const HostText& argument) override {
        const JavaScope java(*machine);
        return java.FromJava(java.Checked(java->CallStaticObjectMethod(
            class_, syncMethod_, java.ToJava(proxy), java.ToJava(method), java.ToJava(argument))));
    }

    void CallAsync(std::string_view callId, std::string_view proxy, std::string_view method,
                   const HostText& argument) override {
        const JavaScope java(*machine);
        java->CallStaticVoidMethod(class_, asyncMethod_, java.ToJava(callId), java.ToJava(proxy),
                                   java.ToJava(method), java.ToJava(argument));
        // A void call has no result to pass through `Checked`, so its exception is taken here,
        // before another visit could run into it.
        java.Check();
    }

private:
    // A global reference. It also keeps the class loaded, without which the method ids below would
    // become invalid.
    jclass class_;
    jmethodID asyncMethod_, syncMethod_;
};

}  // namespace

std::shared_ptr<Host> OpenJavaHost(const JavaGate& gate) {
    if (!machine) throw HostError("cannot open {}: no Java machine has loaded the library", gate.className);
    return std::make_shared<JavaHost>(gate);
}

}  // namespace overture::engine

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    // Stays an error if `Meet` throws, and the machine then refuses to load the library.
    jint version = JNI_ERR;
    overture::Log::Guard([&] {
        overture::engine::Meet(*vm);
        version = JNI_VERSION_1_6;
    });
    return version;
}
