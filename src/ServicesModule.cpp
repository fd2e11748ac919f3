#include "ServicesModule.h"

#include "engine/reflect/Module.h"

namespace overture {
namespace {

void ListTypes([[maybe_unused]] Module& module) {
    // In the order of the folders.
}

}  // namespace

void AddServicesModule() {
    Modules::Add("Overture", ListTypes);
}

}  // namespace overture
