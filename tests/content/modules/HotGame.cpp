// Hot code that reports what happens to it through the log.

#include "content/ResPackageManager.h"
#include "engine/base/Log.h"
#include "engine/reflect/Module.h"

using namespace overture;

namespace {

// Offers entry points of different kinds for a lookup by name: one that works, one that throws,
// one that takes an argument, one that needs an instance, and the name Twin, which stands for two
// functions.
class Entry {
public:
    static void Describe(TypeBuilder<Entry>& type) {
        type.Name("Hot.Entry")
            .Method("Start", &Entry::Start)
            .Private()
            .Method("Fail", &Entry::Fail)
            .Method("NeedsArgument", &Entry::NeedsArgument)
            .Method("Twin", &Entry::Start)
            .Method("Twin", &Entry::Fail)
            .Method("NotStatic", &Entry::NotStatic);
    }

private:
    // Needs a loaded package with motto.txt as a text asset. The logged id tells which manager
    // instance this module reached.
    static void Start() {
        const auto motto = std::dynamic_pointer_cast<engine::TextAsset>(
            ResPackageManager::Stuff()->LoadAssetsAsync("motto.txt"));
        Log::Info("hot: {}, manager {}", motto->Text(), ResPackageManager::Stuff()->InstanceId());
    }
    static void Fail() { throw InvalidOperationError("hot: out of tea"); }
    static void NeedsArgument(int /*count*/) {}
    void NotStatic() {}
};

// Registered under a name without the "Hot." prefix that the other two types carry.
struct Plain {
    static void Describe(TypeBuilder<Plain>& type) { type.Name("Plain").Method("Run", &Plain::Run); }
    static void Run() { Log::Info("hot: plain"); }
};

// The guest is private, but describing it as a field lets it be filled by name before OnStart
// greets it.
class Greeter : public Component {
public:
    static void Describe(TypeBuilder<Greeter>& type) {
        type.Name("Hot.Greeter").Base<Component>().Field("guest", &Greeter::guest_);
    }

private:
    void OnStart() override { Log::Info("hot: hello {}", guest_); }

    std::string guest_;
};

// Runs by itself when the library is loaded, before anyone can call OvertureDescribeModule, so its
// line marks the load itself.
[[gnu::constructor]] void AnnounceLoad() {
    Log::Info("hot code is running");
}

}  // namespace

// Stays outside the unnamed namespace so that it can be linked from elsewhere; the types above are
// reachable only through it.
void OvertureDescribeModule(Module& module) {
    module.Add<Entry, Plain, Greeter>();
}
