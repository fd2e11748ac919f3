/*
 * Supplies the two hosts that the bridge tests talk to: a Java machine inside the test's process,
 * and a pair of C functions, one for direct and one for asynchronous calls. The C functions answer
 * through a series of messages to the receiver. The first names the call, the next ones set the
 * parts of the reply and the last one delivers it, so a series has to arrive in order and is sent
 * from a single thread.
 */
#include "PhoneHosts.h"

#include <cstring>
#include <thread>

#include <jni.h>

#include "engine/base/Strings.h"
#include "engine/host/CGate.h"
#include "engine/host/Host.h"
#include "support/Folders.h"

// The machine keeps pointers in its own heap, where the leak check does not look. This excuses what its
// allocator and its reader of jar files hold, but not what our code allocates when Java calls it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:^os::malloc(\n"
           "leak:^Java_java_util_zip_Inflater_init$\n";
}

namespace overture::test {
namespace {

using Messages = std::initializer_list<std::pair<const char*, const char*>>;

void SendFromAnotherThread(Messages messages) {
    // The temporary thread is joined at the end of this statement. The messages are therefore
    // sent, and the texts they point to no longer needed by the thread, when the function returns.
    std::jthread([messages] {
        for (const auto& [method, text] : messages) OvertureSendMessage("IosBridgeReceiver", method, text);
    });
}

char* OnCall(const char* proxy, const char* method, const char* arg) {
    if (method == std::string_view("Notify")) {
        SendFromAnotherThread(
            {{"OnNotifySetEvent", proxy}, {"OnNotifySetArg", arg}, {"OnNotifySend", nullptr}});
        return nullptr;
    }
    // An answer is a copy made with malloc, so it can outlive the argument and be released with
    // free, as OnCallAsync does.
    if (method == std::string_view("Echo")) return arg ? strdup(arg) : nullptr;
    return strdup(
        (arg ? fmt::format("{} {} 好🎉", proxy, engine::Utf16Length(arg)) : fmt::format("{} null", proxy))
            .c_str());
}

void OnCallAsync(const char* id, const char* proxy, const char* method, const char* arg) {
    if (method == std::string_view("Deny")) {
        SendFromAnotherThread({{"OnCallReturnSetId", id},
                               {"OnCallReturnSetExceptionCode", "E7"},
                               {"OnCallReturnSetExceptionMsg", arg},
                               {"OnCallReturnInvokeException", ""}});
    } else if (method == std::string_view("Repeat")) {
        // No result is set here, so the receiver completes the call with whatever it still holds.
        SendFromAnotherThread({{"OnCallReturnSetId", id}, {"OnCallReturnInvokeResult", ""}});
    } else {
        // Apart from Id, the remaining methods share their answers with the direct form. The
        // result may be null, which free accepts.
        char* result = method == std::string_view("Id") ? strdup(id) : OnCall(proxy, method, arg);
        SendFromAnotherThread(
            {{"OnCallReturnSetId", id}, {"OnCallReturnSetResult", result}, {"OnCallReturnInvokeResult", ""}});
        std::free(result);
    }
}

JavaVM* CreateMachine() {
    // The options point into these strings, so the array has to live until the machine has been
    // created. The heap is kept small so that references left over from large texts soon exhaust
    // it.
    std::string texts[] = {"-Djava.class.path=" + (BuildFolder() / "tests/native/test_host.jar").string(),
                           "-Xcheck:jni",
                           "-Xint",
                           "-Xmx16m",
                           "-XX:+UseSerialGC",
                           "-XX:-UsePerfData"};
    std::vector<JavaVMOption> options;
    for (std::string& text : texts) options.push_back({text.data(), nullptr});
    // JNI_FALSE makes the machine refuse to start when it does not know an option, instead of
    // ignoring it.
    JavaVMInitArgs arguments{JNI_VERSION_1_8, static_cast<jint>(options.size()), options.data(), JNI_FALSE};

    JavaVM* machine = nullptr;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&machine, &env, &arguments) != JNI_OK) throw Error("cannot start a Java machine");

    JNIEnv& java = *static_cast<JNIEnv*>(env);
    jclass gate = java.FindClass("com/vantrel/nativebrige/Gate");
    java.CallStaticVoidMethod(gate, java.GetStaticMethodID(gate, "load", "(Ljava/lang/String;)V"),
                              java.NewStringUTF((BuildFolder() / "lib/liboverture.so").c_str()));
    // A Java exception does not unwind C++ code and has to be asked for. Describing it prints the
    // stack trace and clears it.
    if (java.ExceptionCheck()) java.ExceptionDescribe();
    return machine;
}

}  // namespace

// The starting thread is joined before this returns, so the machine is ready by then. A process
// can hold only one Java machine, so each test that calls this needs a process of its own.
void StartAndroidHost() {
    engine::Host::Install(engine::Platform::Android, nullptr);
    // As on a phone, the game's thread is not the machine's and has to be attached.
    std::jthread([] { CreateMachine()->DetachCurrentThread(); });
}

void StartIosHost() {
    OvertureBindGate(OnCallAsync, OnCall);
}

}  // namespace overture::test
