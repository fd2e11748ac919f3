#include "engine/reflect/Module.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <set>

#include <dlfcn.h>
#include <sys/mman.h>

namespace overture::engine {
namespace {

struct Loaded {
    std::mutex mutex;
    std::deque<Module> modules;
    Path searchFolder;
    /// The files behind modules from memory. Call stacks read their debug information, and the dynamic
    /// linker would take a later file with a reused descriptor for the earlier one.
    std::vector<FileDescriptor> memoryFiles;
    Signal<const Module&> added;

    static Loaded& Instance() {
        static auto& loaded = *new Loaded;
        return loaded;
    }
};

void RequireFreeName(std::string_view name) {
    if (Modules::Find(name)) throw BadModuleError("a module named {} is loaded already", name);
}

const Module& Open(std::string name, const Path& file) {
    // Global, so that a per-type static which two modules instantiate exists once.
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL);
    void* entry = library ? dlsym(library, "OvertureDescribeModule") : nullptr;
    if (!entry) throw BadModuleError("cannot load the module {}: {}", name, dlerror());
    return Modules::Add(std::move(name), reinterpret_cast<decltype(&OvertureDescribeModule)>(entry));
}

}  // namespace

Module& Module::AddStartupHook(std::function<void()> hook) {
    startupHooks_.push_back(std::move(hook));
    return *this;
}

const Type* Module::FindType(std::string_view fullName) const {
    const auto found = std::ranges::find(types_, fullName, &Type::FullName);
    return found == types_.end() ? nullptr : *found;
}

const Module& Modules::Add(std::string name, const std::function<void(Module&)>& describe) {
    RequireFreeName(name);
    Module module(std::move(name));
    describe(module);

    Loaded& loaded = Loaded::Instance();
    const Module& added = [&]() -> const Module& {
        const std::lock_guard lock(loaded.mutex);
        return loaded.modules.emplace_back(std::move(module));
    }();
    loaded.added.Emit(added);
    return added;
}

const Module& Modules::Load(std::string_view name) {
    if (const Module* module = Find(name)) return *module;

    const Path& folder = Loaded::Instance().searchFolder;
    const Path file = folder / fmt::format("{}.so", name);
    if (folder.empty() || name.find('/') != std::string_view::npos || !IsFile(file)) {
        throw ModuleNotFoundError("there is no module named {}", name);
    }
    return Open(std::string(name), file);
}

void Modules::LoadAll() {
    const Path& folder = Loaded::Instance().searchFolder;
    if (!IsFolder(folder)) return;
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".so") names.insert(entry.path().stem());
    }
    for (const std::string& name : names) Load(name);
}

void Modules::SetSearchFolder(Path folder) {
    Loaded::Instance().searchFolder = std::move(folder);
}

const Module& Modules::LoadFromBytes(std::string name, ByteView sharedObject) {
    RequireFreeName(name);
    FileDescriptor file(memfd_create("module", MFD_CLOEXEC), name);
    if (!file) ThrowSystemError("make room for the module", name);
    file.Write(sharedObject);

    const Path path = fmt::format("/proc/self/fd/{}", file.Get());
    Loaded::Instance().memoryFiles.push_back(std::move(file));
    return Open(std::move(name), path);
}

Signal<const Module&>& Modules::Added() {
    return Loaded::Instance().added;
}

std::vector<const Module*> Modules::All() {
    Loaded& loaded = Loaded::Instance();
    const std::lock_guard lock(loaded.mutex);
    std::vector<const Module*> all;
    all.reserve(loaded.modules.size());
    for (const Module& module : loaded.modules) all.push_back(&module);
    return all;
}

const Module* Modules::Find(std::string_view name) {
    const std::vector<const Module*> all = All();
    const auto found = std::ranges::find(all, name, &Module::Name);
    return found == all.end() ? nullptr : *found;
}

const Type* Modules::FindType(std::string_view fullName) {
    for (const Module* module : All()) {
        if (const Type* type = module->FindType(fullName)) return type;
    }
    return nullptr;
}

}  // namespace overture::engine
