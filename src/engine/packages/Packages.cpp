#include "engine/packages/Packages.h"

#include <map>
#include <optional>

#include "engine/base/Error.h"

namespace overture::engine {
namespace {

struct Registry {
    std::map<std::string, Package, std::less<>> packages;
    Package* defaultPackage = nullptr;
};

std::optional<Registry> registry;

Registry& RequireRegistry() {
    if (!registry) throw InvalidOperationError("the package system is not initialised");
    return *registry;
}

}  // namespace

void Packages::Initialize() {
    if (!registry) registry.emplace();
}

void Packages::Shutdown() {
    registry.reset();
}

Package& Packages::Create(std::string_view name) {
    const auto [place, isNew] = RequireRegistry().packages.try_emplace(std::string(name), name);
    if (!isNew) throw InvalidOperationError("package {} exists already", name);
    return place->second;
}

Package* Packages::Find(std::string_view name) {
    if (!registry) return nullptr;
    const auto found = registry->packages.find(name);
    return found == registry->packages.end() ? nullptr : &found->second;
}

Package& Packages::Get(std::string_view name) {
    if (Package* package = Find(name)) return *package;
    throw KeyNotFoundError("there is no package {}", name);
}

Package& Packages::Default() {
    if (Package* package = RequireRegistry().defaultPackage) return *package;
    throw InvalidOperationError("no package has been made the default");
}

void Packages::SetDefault(Package& package) {
    RequireRegistry().defaultPackage = &package;
}

}  // namespace overture::engine
